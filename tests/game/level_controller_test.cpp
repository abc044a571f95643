/*
 * Drives the level scene through named controller operations and level-wide statics, then checks
 * the results: ad requests in the journal, loaded scenes, shown panels, stored prefs and content
 * error messages. The behaviour tests build a Level, which starts the scene and leaves it behind
 * the instructions, so a test that needs play presses Continue first. Time moves only when a test
 * runs frames, so a static such as kill is set directly and noticed on the next frame. The content
 * check tests edit the scene's JSON instead and hand it to loadError, which returns the error
 * text.
 */
#include "flow/level_setting.h"
#include "flow/vGameController.h"
#include "game/level_scene.h"
#include "platform/character_health.h"
#include "runtime/content.h"
#include "story/story.h"
#include "support/journal.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Stands in for the ad manager's components: records each request in the world's journal.
struct FakeAds : Behaviour {
    void ShowInterstitial() { test::note(*this, "ShowInterstitial"); }
    void RequestBigBannerAd() { test::note(*this, "RequestBigBannerAd"); }
    void HideBigBanner() { test::note(*this, "HideBigBanner"); }
    static void describe(Describe<FakeAds>& d) {
        using C = FakeAds;
        // The controller cannot know this local type, so the operations are registered here to be
        // reachable by name. A journal entry joins object and operation, as in
        // "AdsManager.ShowInterstitial".
        d.operations<&C::ShowInterstitial, &C::RequestBigBannerAd, &C::HideBigBanner>();
    }
};

struct Level {
    // The member order matters: the app reads from the content folder, so the folder is made
    // before the app and destroyed after it.
    test::LevelContent content;
    test::LevelApp t{content};
    test::Journal& journal = t.world().ensureSystem<test::Journal>();

    explicit Level(int level = 2, bool withAds = true) {
        // The level number is stored before the start, so that the scene finds it while it comes
        // up.
        t.prefs().setInt("CurrentLevel", level);
        t.app->start("Level");
        t.frames(2);
        if (withAds) {
            // The stand-ins answer in place of the scene's own big banner.
            if (GameObject* own = t.world().find("BigBannerAd"))
                own->setName("BigBannerAd (scene)");
            // Both objects are created after the start-up frames, so nothing requested during
            // start-up reaches the journal.
            t.world().createObject("AdsManager").addComponent<FakeAds>();
            t.world().createObject("BigBannerAd").addComponent<FakeAds>();
        }
    }
    // Works only while the level scene is loaded: object() throws when the path is not found. The
    // component is looked up on each call, so it also fits after the scene has been loaded again.
    vGameController& controller() {
        return *t.object("GameController").getComponent<vGameController>();
    }
    // Calls the operation at once under its registered name and runs no frame. Changes made by the
    // operation itself can be checked directly afterwards, while a scene load shows only after
    // frames(1).
    void press(const char* operation) {
        componentType<vGameController>().operation(operation)->call(controller(), 0);
    }
};

// Loads the level scene written from `scene` and returns the content error it raised; a scene
// that loads fails the test. Nothing of a broken scene is left in the world.
std::string loadError(test::LevelContent& content, const nlohmann::json& scene) {
    // Only the temporary copy is overwritten, and it must happen before start, which reads the
    // file.
    test::writeFile(content.levelFile(), scene.dump());
    test::LevelApp t(content);
    try {
        t.app->start("Level");
    } catch (const ContentError& e) {
        EXPECT_EQ(t.world().find("GameController"), nullptr);
        return e.what();
    }
    // FAIL would return from the function without a value, which does not compile in one that
    // returns a string, so the failure is added and an empty text returned.
    ADD_FAILURE() << "the broken scene loaded";
    return {};
}

// Each case starts in play with an empty journal and compares the full list, so a missing, extra
// or reordered request fails. Requests taken inside a case are checked there, and only those left
// over are compared with the expected list.
TEST(LevelController, AdRequestsAtTheBreakPoints) {
    using Events = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(Level&)> act;
        Events expected;
    } cases[] = {
        {"pause", [](Level& l) { l.press("pause"); }, {"BigBannerAd.RequestBigBannerAd"}},
        {"resume",
         [](Level& l) {
             l.press("pause");
             l.journal.take();
             l.press("resume");
         },
         {"AdsManager.ShowInterstitial", "BigBannerAd.HideBigBanner"}},
        {"completion: interstitial at 3 s, big banner at 5 s",
         [](Level& l) {
             // Reaching the kill target completes the level. The runs then add up to 2.9, 3.1, 4.9
             // and 5.1 s, which puts one empty check just before each request and one filled check
             // just after it.
             vGameController::kill = vGameController::LevelEnemies;
             l.t.run(2.9);
             EXPECT_TRUE(l.journal.take().empty());
             l.t.run(0.2);
             EXPECT_EQ(l.journal.take(), Events{"AdsManager.ShowInterstitial"});
             l.t.run(1.8);
             EXPECT_TRUE(l.journal.take().empty());
             l.t.run(0.2);
         },
         {"BigBannerAd.RequestBigBannerAd"}},
        {"failure: both at 1 s",
         [](Level& l) {
             // No health left means failure. The checks at 0.9 s and 1.1 s enclose the moment at
             // which both requests are due.
             l.t.object("Players/Robot_1").getComponent<CharacterHealth>()->setHealth(0);
             l.t.run(0.9);
             EXPECT_TRUE(l.journal.take().empty());
             l.t.run(0.2);
         },
         {"AdsManager.ShowInterstitial", "BigBannerAd.RequestBigBannerAd"}},
        {"Restart",
         [](Level& l) { l.press("Restart"); },
         {"AdsManager.ShowInterstitial", "BigBannerAd.HideBigBanner"}},
        {"Next_Level",
         [](Level& l) { l.press("Next_Level"); },
         {"AdsManager.ShowInterstitial", "BigBannerAd.HideBigBanner"}},
        {"home",
         [](Level& l) { l.press("home"); },
         {"AdsManager.ShowInterstitial", "BigBannerAd.HideBigBanner"}},
        {"Rate_now", [](Level& l) { l.press("Rate_now"); }, {"BigBannerAd.HideBigBanner"}},
        {"exit", [](Level& l) { l.press("exit"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Level for each case is needed because several operations leave the scene and the
        // statics would carry over.
        Level level;
        level.press("Continue");
        // Drops whatever Continue requested, so that only the case's own requests are compared.
        level.journal.take();
        c.act(level);
        EXPECT_EQ(level.journal.take(), c.expected);
    }
}

TEST(LevelController, SequencesGoOnWithoutTheAdObjects) {
    Level level(2, /*withAds=*/false);
    level.press("Continue");
    vGameController::kill = vGameController::LevelEnemies;
    // 5.2 s is past the last step at 5 s, so a sequence held up by the absent AdsManager would
    // show neither the panel nor the stored completion.
    level.t.run(5.2);
    EXPECT_TRUE(level.t.object("Canvas/MComplete_canvas").activeSelf());
    EXPECT_EQ(level.t.prefs().getInt("Level2"), 1);
}

TEST(LevelController, LeavingButtonsLoadTheirScenes) {
    struct Case {
        const char* operation;
        const char* scene; // nullptr: no scene is loaded
        // The scale in force right after the press, before a frame runs. The game is paused at
        // that point, so a value of 1 means that the operation has ended the slow-down.
        float timeScale;
    } cases[] = {
        {"Restart", "Loading", 1}, {"Next_Level", "LevelManager", 0.00001f},
        {"home", "Loadingmm", 1},  {"Rate_now", "Loadingmm", 0.00001f},
        {"exit", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        Level level;
        level.press("Continue");
        level.press("pause");
        // Values that differ from the reset ones, so that the checks below can tell whether
        // Restart and Next_Level cleared them.
        vGameController::kill = 3;
        vGameController::Time_Runnig = true;
        level.press(c.operation);
        // The tolerance is far below 0.00001, so a scale of exactly 0 would not pass for the
        // slowed one.
        EXPECT_NEAR(level.t.world().time().timeScale(), c.timeScale, 1e-7);
        // The requested scene is loaded in the next frame. Until then the level's objects are
        // still there.
        level.t.frames(1);
        EXPECT_EQ(level.t.world().sceneName(), c.scene ? c.scene : "Level");
        EXPECT_EQ(level.t.app->quitRequested(), c.scene == nullptr);
        std::string_view op = c.operation;
        if (op == "Restart") {
            EXPECT_FALSE(vGameController::Time_Runnig);
        }
        if (op == "Next_Level") {
            EXPECT_EQ(vGameController::kill, 0);
        }
        std::vector<std::string> opened;
        if (op == "Rate_now") opened.push_back(level.t.app->settings().store.gamePage);
        // For the other operations the list is empty, which also proves that they open no page.
        EXPECT_EQ(level.t.urls->opened(), opened);
    }
}

TEST(LevelController, RestartHidesThePausePanelBeforeLeaving) {
    Level level;
    level.press("Continue");
    level.press("pause");
    // Without this the last check would pass even if the pause had never shown the panel.
    ASSERT_TRUE(level.t.object("Canvas/MPause_canvas").activeSelf());
    level.press("Restart");
    // No frame has run since Restart, so this is still the old scene's panel and the press itself
    // must have hidden it.
    EXPECT_FALSE(level.t.object("Canvas/MPause_canvas").activeSelf());
}

TEST(LevelController, StoryContinueReleasesTheEnemiesAndGivesTheVehicleItsControls) {
    struct Case {
        int vehicle;
        bool carControls, busControls;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vehicle);
        Level level;
        // The operation is ignored while no story panel is up, so the panel is shown by hand.
        level.t.object("Canvas/Story_Canvas").setActive(true);
        // Set after the start, because a level start puts the number back to 0. Here 1 selects the
        // car controls, 2 the bus controls and 0 neither.
        Transformation::vehicleNumber = c.vehicle;
        level.press("story_continue");
        EXPECT_FALSE(level.t.object("Canvas/Story_Canvas").activeSelf());
        EXPECT_TRUE(vGameController::ContinueAfterStory);
        EXPECT_TRUE(vGameController::Active_Enemies);
        EXPECT_EQ(level.t.object("Canvas/VehicleCanvas_car").activeSelf(), c.carControls);
        EXPECT_EQ(level.t.object("Canvas/CarFire").activeSelf(), c.carControls);
        EXPECT_EQ(level.t.object("Canvas/VehicleCanvas_bus").activeSelf(), c.busControls);
        EXPECT_EQ(level.t.object("Canvas/BusFire").activeSelf(), c.busControls);
    }
}

// The stored stars follow the robot's health at completion, also when lower than before.
TEST(LevelController, HealthStarsAtCompletion) {
    struct Case {
        float health;
        int stars;
    } cases[] = {{100, 3}, {79.9f, 2}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        Level level(7);
        // Starts from the best result, so the cases with 2 and 1 stars prove that a lower result
        // replaces it.
        level.t.prefs().setInt("Stars7", 3);
        // 79.9 lies just under the limit of 80 for three stars. A current health of 0 still gives
        // one star when the level is completed.
        level.t.object("Players/Robot_1")
            .getComponent<CharacterHealth>()
            ->setCurrentHealth(c.health);
        vGameController::kill = vGameController::LevelEnemies;
        // One frame is enough: the stars are set and stored when the target is noticed, not at the
        // 3 s or 5 s steps of the sequence.
        level.t.frames(1);
        EXPECT_EQ(vGameController::starsNumber, c.stars);
        EXPECT_EQ(level.t.prefs().getInt("Stars7"), c.stars);
    }
}

// With no kills yet, a target of 0 is already met. Continue is not pressed, so this fixes that
// completion does not wait for the instructions to be closed.
TEST(LevelController, ATargetOfZeroCompletesBehindTheInstructions) {
    Level level(8);
    level_setting::enemies_count = 0; // as a level with no kill target publishes it
    level.t.frames(1);
    EXPECT_TRUE(vGameController::MissionComplete);
    EXPECT_TRUE(level.t.object("Canvas/Instruction_Pannel").activeSelf());
}

TEST(LevelController, AStoryOnTheLevelObjectTakesOneFromBothLabels) {
    Level level(9);
    // The level's target is 5. After one kill the labels would read 4 left of 5, and the enabled
    // Story takes one from each, giving 3 of 4.
    auto& story = level.t.object("Levels/Level9").addComponent<Story>();
    vGameController::kill = 1;
    level.t.frames(1);
    auto label = [&](const char* path) {
        Text* text = level.t.object(path).getComponent<Text>();
        // A missing label becomes a readable mismatch instead of a null access.
        return text ? text->text : std::string("(no label)");
    };
    EXPECT_EQ(label("Canvas/KillShill/EnemyLeft"), "3");
    EXPECT_EQ(label("Canvas/KillShill/TotalEnemiesInLevel"), "4");
    // A disabled Story must stop counting, so the next frame shows the plain 4 of 5 again.
    story.setEnabled(false);
    level.t.frames(1);
    EXPECT_EQ(label("Canvas/KillShill/EnemyLeft"), "4");
    EXPECT_EQ(label("Canvas/KillShill/TotalEnemiesInLevel"), "5");
}

// Several mistakes go into one scene and each must appear in the one message, which proves that
// the check collects the problems instead of stopping at the first.
TEST(LevelController, ContentCheckNamesEveryMissingReference) {
    test::LevelContent content;
    auto scene = nlohmann::json::parse(test::readFile(content.levelFile()));
    for (auto& o : scene["objects"]) {
        if (o["name"] == "GameController") {
            // Relies on the controller being the first component of its object in the scene file.
            auto& f = o["components"][0]["fields"];
            f.erase("Score");
            // The lists stay valid JSON with plausible paths and are merely too short, so the
            // length checks are what reports them.
            f["Levels"] = nlohmann::json::array({"Levels/Level1", "Levels/Level2"});
            f["cars"] = nlohmann::json::array({"Vehicles/Car_1"});
            f["CompleteParticle"] = nlohmann::json::array({"CompleteParticles/Robot"});
        }
        if (o["name"] == "Transformation") {
            auto& f = o["components"][0]["fields"];
            f["BusList"] = nlohmann::json::array({"Vehicles/Bus_1"});
            f.erase("Transformation_effect");
        }
    }
    std::string message = loadError(content, scene);
    // Each text is searched for separately, so the order of the problems in the message is left
    // open.
    for (const char* expected : {
             "GameController: vGameController.Score: missing required field",
             "GameController: vGameController.Levels: holds 2 level objects; at least 10 "
             "are needed",
             "GameController: vGameController.cars: holds 1 entries; GamePlayers holds 4",
             "GameController: vGameController.CompleteParticle: holds 1 entries; needs 3",
             "Transformation: Transformation.BusList: holds 1 entries; RobotList holds 4",
             "Transformation: Transformation.Transformation_effect: missing required field",
         })
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
}

// The two components' per-robot lists must name the same bodies, and every marker the level
// scripts find by tag must be in the scene.
TEST(LevelController, ContentCheckReportsDisagreeingListsAndMissingMarkers) {
    test::LevelContent content;
    auto scene = nlohmann::json::parse(test::readFile(content.levelFile()));
    // A std::function, because the lambda calls itself for the children: a tagged object may sit
    // at any depth. An object without a tag reads as an empty one and is left alone.
    std::function<void(nlohmann::json&)> untag = [&](nlohmann::json& o) {
        if (o.value("tag", "") == "car_position" || o.value("tag", "") == "MainCamera")
            o["tag"] = "Untagged";
        if (o.contains("children"))
            for (auto& child : o["children"])
                untag(child);
    };
    for (auto& o : scene["objects"]) {
        untag(o);
        if (o["name"] == "Transformation") {
            auto& f = o["components"][0]["fields"];
            f["CarList"] = nlohmann::json::array({"Vehicles/Car_2", "Vehicles/Car_1"});
            // BusList is shortened along with RobotList because its length is checked against that
            // list. The controller's lists keep four entries, so the two components disagree.
            f["RobotList"] = nlohmann::json::array({"Players/Robot_1"});
            f["MiniMapUnTagList"] = nlohmann::json::array({"Players/Robot_1/MinimapMarker"});
            f["BusList"] = nlohmann::json::array({"Vehicles/Bus_1"});
            f["PlayerProfile_car"] = nlohmann::json::array({"Canvas/Profiles/CarProfile_1"});
            f["CarList"] = nlohmann::json::array({"Vehicles/Car_2"});
            f["PlayerProfile_bus"] = nlohmann::json::array({"Canvas/Profiles/BusProfile_1"});
        }
    }
    std::string message = loadError(content, scene);
    for (const char* expected : {
             "Level.json: GameController: vGameController.GamePlayers: holds 4 entries; "
             "Transformation.RobotList holds 1",
             "vGameController.cars: holds 4 entries; Transformation.CarList holds 1",
             "vGameController.buses: holds 4 entries; Transformation.BusList holds 1",
             "Level.json: GameController: vGameController.tags: the scene has no object "
             "tagged \"MainCamera\" (active or not); vGameController looks it up",
             "Level.json: Transformation: Transformation.tags: the scene has no object "
             "tagged \"car_position\" (active or not); Transformation looks it up",
         })
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
    // The "sound" tag was not touched, so a complaint about it would be a false report.
    EXPECT_EQ(message.find("\"sound\""), std::string::npos) << message;
}

TEST(LevelController, ContentCheckNamesTheEntryWhereTheListsDiffer) {
    test::LevelContent content;
    auto scene = nlohmann::json::parse(test::readFile(content.levelFile()));
    // The first two buses change places and the length stays 4. The length check therefore passes
    // and the comparison has to go entry by entry, finding the first difference at entry 0.
    for (auto& o : scene["objects"])
        if (o["name"] == "Transformation")
            o["components"][0]["fields"]["BusList"] = nlohmann::json::array(
                {"Vehicles/Bus_2", "Vehicles/Bus_1", "Vehicles/Bus_3", "Vehicles/Bus_4"});
    std::string message = loadError(content, scene);
    // The message is matched in pieces, since each path in it may have more text in front.
    for (const char* expected : {"vGameController.buses: entry 0 is ",
                                 "Vehicles/Bus_1 but Transformation.BusList entry 0 is ",
                                 "Vehicles/Bus_2 (both list the same bodies)"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
    // The car lists still agree and must not be drawn into the report.
    EXPECT_EQ(message.find("vGameController.cars"), std::string::npos) << message;
}

// A level start puts back every level-wide static, the stars and the completion flag too.
TEST(LevelController, ALevelStartResetsTheLevelWideState) {
    Level level;
    // Each static gets a value that it does not have after a start, so a forgotten reset shows up
    // below.
    vGameController::starsNumber = 3;
    vGameController::MissionComplete = true;
    vGameController::kill = 4;
    vGameController::Time_Runnig = true;
    Transformation::vehicleNumber = 2;
    level.t.world().loadScene("Level");
    // The load requested above is carried out by these frames, and the new scene's scripts get
    // their start.
    level.t.frames(2);
    EXPECT_EQ(vGameController::starsNumber, 0);
    EXPECT_FALSE(vGameController::MissionComplete);
    EXPECT_EQ(vGameController::kill, 0);
    EXPECT_FALSE(vGameController::Time_Runnig);
    EXPECT_EQ(Transformation::vehicleNumber, 0);
    // controller() finds the new scene's component here, since the old one went with its scene.
    EXPECT_EQ(level.controller().phase(), hud::Phase::Instructions);
}

// Buttons pressed in a phase that has no use for them change nothing.
TEST(LevelController, ButtonsOutsideTheirPhaseAreIgnored) {
    Level level;
    level.press("pause"); // behind the instructions
    EXPECT_FALSE(level.t.object("Canvas/MPause_canvas").activeSelf());
    EXPECT_FLOAT_EQ(level.t.world().time().timeScale(), 1);
    level.press("resume"); // not paused
    // Resuming would bring up the mobile buttons, so their absence shows that the press did
    // nothing.
    EXPECT_FALSE(level.t.object("Canvas/Mobile_Buttons").activeSelf());
    level.press("story_continue"); // no story panel up
    EXPECT_FALSE(vGameController::ContinueAfterStory);
    level.press("Continue");
    EXPECT_EQ(level.controller().phase(), hud::Phase::Playing);
    level.press("pause");
    // Takes out the first pause's banner request, so that a second one could not hide behind it.
    level.journal.take();
    level.press("pause"); // already paused: no second banner request
    EXPECT_TRUE(level.journal.take().empty());
    level.press("Continue"); // the instructions are over
    EXPECT_TRUE(level.t.object("Canvas/MPause_canvas").activeSelf());
    // Back to play, because the completion below is timed in game time, which hardly moves during
    // a pause.
    level.press("resume");
    vGameController::kill = vGameController::LevelEnemies;
    level.t.run(5.2);
    EXPECT_EQ(level.controller().phase(), hud::Phase::Result);
    level.press("pause"); // over the result panel
    EXPECT_FALSE(level.t.object("Canvas/MPause_canvas").activeSelf());
}

} // namespace
} // namespace gs
