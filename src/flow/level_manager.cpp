/*
 * Runs the level select from stored progress. Awake opens the locks, shows the stars and restores
 * the page; after that the stored page text decides which arrow shows, and a click on an open icon
 * stores the level and loads the next scene. Lists count from 0 and levels from 1, so icon i
 * belongs to level i + 1.
 */
#include "flow/level_manager.h"

#include "flow/late_calls.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/animator.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(LevelManager);

namespace {

// The page is stored as text, so these two spellings must stay the same for progress already saved
// to be read.
constexpr std::string_view kFirstPage = "True";
constexpr std::string_view kSecondPage = "False";

int count(const std::vector<Ref<GameObject>>& list) {
    return static_cast<int>(list.size());
}

} // namespace

void LevelManager::describe(Describe<LevelManager>& d) {
    using C = LevelManager;
    d.fields<&C::TotalNumberOfLevels, &C::SceneToNavigate, &C::MadIcons, &C::NextLevel, &C::Stars1,
             &C::Stars2, &C::Stars3, &C::next_btn, &C::prev_btn>()
        .operations<&C::MadClick, &C::level_handling, &C::Reset, &C::Back>()
        .check(&C::checkContent);
}

void LevelManager::checkContent(const LevelManager& c, std::vector<ContentProblem>& out) {
    for (int i = 0; i < count(c.MadIcons); ++i) {
        const GameObject* icon = scene::entry(c.MadIcons, i);
        // An icon needs two children or more, because lockOf takes the one at index 1 as the lock.
        if (!icon)
            out.push_back({"MadIcons", "entry " + std::to_string(i) + " (level " +
                                           std::to_string(i + 1) + ") names no object"});
        else if (icon->children().size() < 2)
            out.push_back({"MadIcons", "entry " + std::to_string(i) + " (" + icon->path() +
                                           ") has no lock overlay as its child at index 1; "
                                           "the level would always be open"});
    }
    const std::pair<const char*, const std::vector<Ref<GameObject>>*> stars[] = {
        {"Stars1", &c.Stars1}, {"Stars2", &c.Stars2}, {"Stars3", &c.Stars3}};
    for (const auto& [name, list] : stars)
        if (count(*list) < count(c.MadIcons))
            out.push_back({name, "holds " + std::to_string(list->size()) + " stars for " +
                                     std::to_string(c.MadIcons.size()) +
                                     " icons; the levels without one show no star"});
}

GameObject* LevelManager::lockOf(int index) const {
    GameObject* icon = scene::entry(MadIcons, index);
    // Null also stands for an icon without a lock, which MadClick treats as open.
    if (!icon || icon->children().size() < 2) return nullptr;
    return icon->children()[1];
}

void LevelManager::Awake() {
    // Must come first: the unlock and star passes, and later Reset, loop up to this count, which
    // replaces any value set in the content.
    TotalNumberOfLevels = count(MadIcons);
    unlockPass();
    showStars();
    reopenStoredPage();
}

// Every completed level opens, and so does the one after the highest completed level (level
// 1 when none is), which alone is animated.
void LevelManager::unlockPass() {
    Prefs& prefs = app().prefs();
    for (int i = 1; i <= TotalNumberOfLevels; ++i) {
        if (prefs.getInt(keys::level(i), 0) != 1) continue;
        scene::setActive(lockOf(i - 1), false);
        // Ends as the highest completed level. With levels 1 and 3 completed out of 10 it is 3, so
        // the code below opens index 3, which is level 4, while level 2 stays locked.
        NextLevel = i;
    }
    // With the last level completed there is no further icon to open or animate.
    if (NextLevel >= TotalNumberOfLevels) return;
    if (GameObject* icon = scene::entry(MadIcons, NextLevel))
        if (auto* animator = icon->getComponent<Animator>()) animator->setEnabled(true);
    scene::setActive(lockOf(NextLevel), false);
    NextLevel += 1;
}

void LevelManager::showStars() {
    Prefs& prefs = app().prefs();
    for (int i = 0; i < TotalNumberOfLevels; ++i) {
        int stars = prefs.getInt(keys::stars(i + 1), 0);
        // A stored count outside 1 to 3 shows no star at all.
        if (stars < 1 || stars > 3) continue;
        scene::setActive(scene::entry(Stars1, i), true);
        if (stars >= 2) scene::setActive(scene::entry(Stars2, i), true);
        if (stars == 3) scene::setActive(scene::entry(Stars3, i), true);
    }
}

void LevelManager::reopenStoredPage() {
    Prefs& prefs = app().prefs();
    if (prefs.getString(keys::LevelHandling).empty())
        prefs.setString(keys::LevelHandling, kFirstPage);
    // Text other than "True" opens the second page; level_handling then writes the choice back, so
    // LateUpdate reads one of the two known spellings.
    level_handling(prefs.getString(keys::LevelHandling) == kFirstPage);
}

void LevelManager::level_handling(bool onOffIndex) {
    int firstPage = firstPageSize(count(MadIcons));
    // The comparison serves both pages: with a first page of 10 icons, true shows indexes 0 to 9
    // and hides the rest, and false does the reverse.
    for (int i = 0; i < count(MadIcons); ++i)
        scene::setActive(scene::entry(MadIcons, i), (i < firstPage) == onOffIndex);
    app().prefs().setString(keys::LevelHandling, onOffIndex ? kFirstPage : kSecondPage);
}

void LevelManager::LateUpdate() {
    bool secondPage = app().prefs().getString(keys::LevelHandling) == kSecondPage;
    scene::setActive(prev_btn, secondPage);
    scene::setActive(next_btn, !secondPage);
}

void LevelManager::MadClick(int i) {
    // Clicks carry the level number, counted from 1, hence the i - 1 for the lock below.
    if (i < 1 || i > count(MadIcons)) return;
    if (GameObject* lock = lockOf(i - 1); lock && lock->activeSelf()) return;
    // Stored before the load, since LevelCompleted later reads this key to know which level to
    // mark.
    app().prefs().setInt(keys::CurrentLevel, i);
    world().loadScene(SceneToNavigate);
}

void LevelManager::Reset() {
    late::call(world(), late::LevelSelectInterstitial);
    Prefs& prefs = app().prefs();
    // Clears stored progress without touching the icons on display; the stored page is kept.
    for (int i = 1; i <= TotalNumberOfLevels; ++i) {
        prefs.setInt(keys::level(i), 0);
        prefs.setInt(keys::stars(i), 0);
    }
    world().loadScene("LevelManager");
}

void LevelManager::Back() {
    // The result is ignored, so leaving works the same when no ad manager answers.
    late::call(world(), late::LevelSelectInterstitial);
    world().loadScene("LoadingInapp");
}

} // namespace gs
