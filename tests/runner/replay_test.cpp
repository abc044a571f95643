// Record and replay: a run recorded headless on the shipped level plays back to the same
// state, a changed recording ends elsewhere, and broken recordings are refused by name.

#include "app/core/replay.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "services/memory_prefs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace gs {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = GS_SOURCE_DIR "/content";

// The names are fixed, so a second write under the same name replaces the earlier file.
fs::path tempFile(const std::string& name) {
    return fs::path(::testing::TempDir()) / name;
}

// Plays level 1 with robot 1 for four seconds: the instruction panel tapped away with the
// pointer where its button is, a walk forward with the keys, a turn of the camera by drag,
// fire through set controls, and records it.
std::string recordLevelRun(const fs::path& file) {
    ApplicationConfig config;
    config.contentDir = kContent;
    // The progress has to be set here, before the store is moved into the config and the config
    // into the application.
    auto prefs = std::make_unique<MemoryPrefs>();
    prefs->setInt("CurrentLevel", 1);
    prefs->setInt("CurrentItemInPlay", 0);
    config.prefs = std::move(prefs);
    Application app(std::move(config));
    // Made before the scene starts and given the application's seed, so the recording covers the
    // run from its first frame.
    Recorder recorder(app, file, app.seed());
    app.start("Level");
    Input& input = Input::of(app.world());
    GameObject* robot = app.world().findByPath("Players/Robot_1");
    GameObject* panel = app.world().findByPath("Canvas/Instruction_Pannel");
    GameObject* button = app.world().findByPath("Canvas/Instruction_Pannel/Continue");
    // The function returns a string, so an ASSERT can't be used here. The failure is noted and the
    // run goes on, which is why the later uses check for null.
    if (!robot || !panel || !button) ADD_FAILURE() << "the level scene has changed its paths";
    Vec3 start = robot ? robot->transform().position() : Vec3{};
    // Worked out before the loop, while the panel and its button are still up.
    Vec2 continueAt =
        button ? button->getComponent<RectTransform>()->screenRect().center() : Vec2{};
    for (int frame = 0; frame < 240; ++frame) {
        // Input changes on the frames named here and holds in between. Pressing on frame 2 and
        // releasing on 3 makes a tap, and W is down for frames 10 to 69, 60 in all.
        if (frame == 2) input.pressPointer(continueAt);
        if (frame == 3) input.releasePointer();
        if (frame == 10) input.pressKey(Key::W);
        if (frame == 70) input.releaseKey(Key::W);
        // Set again on each of the 20 frames from 80 to 99, then put back to zero on frame 100.
        if (frame >= 80 && frame < 100) input.setDragLook({0.5f, 0});
        if (frame == 100) input.setDragLook({});
        if (frame == 120) {
            Controls fire;
            fire.fire.held = fire.fire.pressed = true;
            input.setControls(fire);
        }
        // Comes after this frame's input is set and before the frame runs, so that what is
        // recorded is what the frame is about to use.
        recorder.beforeFrame();
        app.frame(Recorder::kStep);
    }
    // The caller plays the file back next, so the recording has to be finished first.
    recorder.finish();
    // The run did what a player would see: the panel went, the robot walked.
    EXPECT_FALSE(panel && panel->activeSelf());
    EXPECT_GT(robot ? distance(robot->transform().position(), start) : 0, 1.0f);
    return stateHash(app);
}

TEST(Replay, ARecordedRunEndsInTheSameStateAndAChangedOneDoesNot) {
    fs::path file = tempFile("level_run.json");
    std::string recorded = recordLevelRun(file);

    ReplayResult same = replay(file, kContent);
    EXPECT_EQ(same.frames, 240);
    EXPECT_EQ(same.recordedHash, recorded);
    EXPECT_EQ(same.hash, recorded);

    // The walk held one frame longer.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    // Each run is [count, frame], one input frame repeated count times. The first run with keys
    // and a count above 1 gains a frame, and the next run above 1 gives one up. Counts of 59 and
    // 10, say, become 60 and 9, and the total stays 240. Taking from a run of 1 would leave 0, a
    // count the reader refuses.
    bool changed = false;
    for (auto& run : doc["frames"]) {
        if (!changed && run[1].contains("keys") && run[0].get<int>() > 1) {
            run[0] = run[0].get<int>() + 1;
            changed = true;
        } else if (changed && run[0].get<int>() > 1) {
            run[0] = run[0].get<int>() - 1; // the same length overall
            break;
        }
    }
    // Without a change both files would hold the same input, and the different ending expected
    // below could not come about.
    ASSERT_TRUE(changed);
    fs::path altered = tempFile("level_run_altered.json");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // replayed.
    std::ofstream(altered) << doc.dump();
    ReplayResult other = replay(altered, kContent);
    EXPECT_EQ(other.frames, 240);
    EXPECT_NE(other.hash, recorded);

    std::ostringstream out;
    // The altered file still carries the hash of the first run. Its own ending differs from that,
    // which is reported as status 1.
    EXPECT_EQ(runReplay(altered, kContent, out), 1);
    EXPECT_NE(out.str().find("the replay ended elsewhere"), std::string::npos) << out.str();
}

TEST(Replay, InputFramesKeepWhatWasFed) {
    Controls c;
    c.move = {0.5f, -1};
    c.fire = {true, true, false};
    c.powers[2] = {false, false, true};
    // The first frame is left as made, so the round trip through JSON covers an empty frame too.
    InputFrame frames[4];
    frames[1].pointer = {10, 20};
    frames[1].pointerHeld = frames[1].pointerDown = true;
    frames[2].keys = {"W", "Left Shift"};
    frames[2].keyTaps = {"Space"};
    frames[2].buttons = {"Fire1"};
    frames[2].buttonTaps = {"Power2"};
    frames[2].pointerUp = true;
    frames[3].padLook = {0.25f, 0};
    frames[3].dragLook = {-1, 1};
    frames[3].controls = c;
    for (const InputFrame& f : frames)
        EXPECT_EQ(inputFrameFromJson(toJson(f)), f) << toJson(f).dump();

    // Fed in order into an Input, each frame is what the Input then holds.
    ApplicationConfig config;
    config.prefs = std::make_unique<MemoryPrefs>();
    Application app(std::move(config));
    Input& input = Input::of(app.world());
    // applyInput takes the frame before as well as the new one; the first frame fed has an empty
    // one before it.
    InputFrame before;
    for (const InputFrame& f : {frames[1], frames[2]}) {
        applyInput(f, before, input);
        // Captured before endOfFrame closes the frame, as its taps are among the things compared.
        InputFrame now = captureInput(input);
        EXPECT_EQ(now.keys, f.keys);
        EXPECT_EQ(now.keyTaps, f.keyTaps);
        EXPECT_EQ(now.buttons, f.buttons);
        EXPECT_EQ(now.pointerHeld, f.pointerHeld);
        before = f;
        input.endOfFrame();
    }
}

TEST(Replay, BrokenRecordingsAreRefusedNamingWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // From the third to the last but one, the texts are whole apart from one fault, so that
    // reading gets as far as that part. Runs count from 0 here, unlike scenario steps, which count
    // from 1.
    const Case cases[] = {
        {"[1, 2]", "not a recording"},
        {R"({"replay": 2})", "not a recording"},
        {R"({"replay": 1, "seed": 1, "scene": "Boot", "screen": [1, 1], "prefs": {}})",
         "no \"frames\""},
        {R"({"replay": 1, "seed": 1, "scene": "Boot", "screen": [1, 1], "prefs": {"a": [1]},
             "frames": []})",
         "\"prefs\" → \"a\" must be a whole number or a text"},
        {R"({"replay": 1, "seed": 1, "scene": "Boot", "screen": [1, 1], "prefs": {},
             "frames": [[0, {}]]})",
         "frame run 0 must be [count, frame]"},
        {R"({"replay": 1, "seed": 1, "scene": "Boot", "screen": [1, 1], "prefs": {},
             "frames": [[1, {"keys": ["Spacebar"]}]]})",
         "frame run 0: unknown key \"Spacebar\""},
        {R"({"replay": 1, "seed": 1, "scene": "Boot", "screen": [1, 1], "prefs": {},
             "frames": [[1, {"mouse": 1}]]})",
         "frame run 0: a frame has no key \"mouse\""},
        {"{", "not JSON"},
    };
    for (const Case& c : cases) {
        fs::path file = tempFile("broken_recording.json");
        std::ofstream(file) << c.text;
        std::ostringstream out;
        // A refusal comes back as status 1 with its message in the output, not as an exception.
        EXPECT_EQ(runReplay(file, kContent, out), 1) << c.text;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << c.text << "\n" << out.str();
    }
}

} // namespace
} // namespace gs
