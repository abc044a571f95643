/*
 * Update() drives two steps: start() runs once when enough enemies are killed, and release() runs
 * when the level's continue count has passed `releaseAfter_`. start() hides the controls and
 * launches story_things(), which waits, opens the panel and launches TypeText().
 */
#include "story/story.h"

#include "flow/scene_objects.h"
#include "flow/vGameController.h"
#include "story/letters.h"
#include "story/localized_text.h"
#include "vehicles/transformation.h"

namespace gs {

int Story::continues = 0;
GS_LEVEL_STATIC(Story, continues, 0); // no story continued yet
GS_COMPONENT(Story);

namespace {
constexpr double kOpeningDelay = 2;

bool levelOver() {
    return vGameController::Check_MFailed || vGameController::MissionComplete;
}
} // namespace

void Story::checkKey(const Story& s, std::vector<ContentProblem>& out) {
    if (s.textKey < 0) return;
    // Without a count nothing is reported; a count of 40 accepts keys 0 to 39.
    std::optional<int> held = localizedKeyCount(s.world());
    if (held && s.textKey >= *held)
        out.push_back({"textKey", "text key " + std::to_string(s.textKey) +
                                      " is beyond the string tables (they hold keys 0 to " +
                                      std::to_string(*held - 1) +
                                      "); the story would type its own text"});
}

void Story::Awake() {
    check = false;
    conditiion_checker = true;
}

void Story::Update() {
    // start() goes first, so a story that arms itself again in this frame is already tested
    // against its new `releaseAfter_` below.
    if (!check && vGameController::kill >= story_start_on_enemies) start();
    if (vGameController::Active_Enemies && conditiion_checker && continues > releaseAfter_)
        release();
}

void Story::start() {
    if (Transformation::vehicleNumber == 1) {
        scene::setActive(CarFire, false);
        scene::setActive(CarInput, false);
    } else if (Transformation::vehicleNumber == 2) {
        scene::setActive(BusFire, false);
        scene::setActive(JetInput, false);
    }
    // When the lookup yields no text, the scene's own statement stays and is typed.
    if (textKey >= 0)
        if (std::optional<std::string> text = localizedText(world(), textKey))
            missionStatements = std::move(*text);
    startRoutine(story_things());
    scene::setActive(mobile_control, false);
    scene::setStickImages(world(), false);
    check = true;
    // This story was released before it started. With `continues` at 1, `releaseAfter_` becomes 1
    // and the release waits for 2. A story still armed here keeps -1, which every count passes, so
    // `Active_Enemies` alone decides.
    if (!conditiion_checker) {
        conditiion_checker = true;
        releaseAfter_ = continues;
    }
}

void Story::release() {
    // start() hides the sticks for every body, but they come back only for the robot on foot.
    if (Transformation::vehicleNumber == 0) scene::setStickImages(world(), true);
    scene::setActive(new_enemies_on, true);
    scene::setActive(mobile_control, true);
    conditiion_checker = false;
}

Routine Story::story_things() {
    co_await WaitForSeconds{kOpeningDelay};
    if (levelOver()) co_return;
    scene::setActive(story_canvas, true);
    startRoutine(TypeText());
}

Routine Story::TypeText() {
    // The copy keeps the offsets valid if `missionStatements` is changed during a pause.
    const std::string text = missionStatements;
    for (size_t at = 0; at < text.size();) {
        // `at` and `end` are byte offsets, so a letter from 3 to 5 appends two bytes in one step
        // with one tick.
        size_t end = letters::next(text, at);
        if (story_statement_text) story_statement_text->text += text.substr(at, end - at);
        if (!vGameController::ContinueAfterStory && tik) tik->play();
        at = end;
        co_await WaitForSeconds{letterPause};
    }
}

} // namespace gs
