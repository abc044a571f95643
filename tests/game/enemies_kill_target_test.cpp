/*
 * Checks the content rule that a level's kill target must be within reach of what the level holds.
 * Level builds a switched-off level with known sources, killSources adds them up for one level,
 * and checkKillTargets walks the scene's roots and writes problems or warnings into a report. No
 * frames are run, so counting has to work from components and their links alone. Target cars are
 * judged by the level's place in the controller's list.
 */
#include "enemies/enemy_ai.h"
#include "enemies/enemy_wakers.h"
#include "enemies/kill_target_check.h"
#include "enemies/objectives.h"
#include "enemies/one_by_one.h"
#include "enemies/target_cars.h"
#include "enemies_arena.h"
#include "flow/level_setting.h"
#include "flow/vGameController.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A fixture level: two grunts (one switched off, staged by a OneByOne), a key point, a
// spawner of the fixture's Grunt template and, outside the level, a grunt its staging wakes.
// Built switched off, as the content check sees a scene: nothing starts.
level_setting& addSetting(GameObject& level) {
    // The object goes off before the component is added. As this runs while the setting member is
    // initialised, the level is already off when the constructor body hangs the other objects
    // under it.
    level.setActive(false);
    return level.addComponent<level_setting>();
}

struct Level {
    test::Arena a;
    GameObject& controller = a.make("GameController");
    GameObject& level = a.make("Level1");
    level_setting& setting = addSetting(level);
    Level() {
        a.make("Grunt1", nullptr, &level).addComponent<EnemyAI>();
        GameObject& staged = a.make("Grunt2", nullptr, &level);
        staged.addComponent<EnemyAI>();
        staged.setActive(false);
        a.make("Key", nullptr, &level).addComponent<Key_Active>();
        a.make("Spawner", nullptr, &level).addComponent<Instentiate_Enemy>().Enemy =
            a.w.findTemplate("Grunt");
        GameObject& elsewhere = a.make("Reserve");
        elsewhere.addComponent<EnemyAI>();
        elsewhere.setActive(false);
        auto& staging = a.make("Staging", nullptr, &level).addComponent<OneByOne>();
        // Grunt2 is reached twice, as a child of the level and through this link, and must count
        // once. Reserve lies outside the level and is reached through its link alone.
        staging.Enemy1 = &staged;
        staging.Enemy2 = &elsewhere;
    }
    SceneCheckReport check() {
        // A new report for each call, so problems found for one target do not carry over to the
        // next.
        SceneCheckReport report;
        enemies::checkKillTargets(a.w.roots(), report);
        return report;
    }
};

TEST(KillTargetCheck, CountsEnemiesStagedSpawnedAndWokenFromElsewhereAndKeyPoints) {
    Level l;
    enemies::KillSources s = enemies::killSources(l.level, 1);
    EXPECT_EQ(s.enemies, 4); // Grunt1, Grunt2 (staged twice, counted once), a spawn, Reserve
    EXPECT_EQ(s.keyPoints, 1);
    EXPECT_FALSE(s.targetCar);

    // Four enemies and one key point make 5, so 5 is the highest target accepted and 6 the first
    // one refused.
    for (int target : {1, 5}) {
        l.setting.enemies = target;
        EXPECT_TRUE(l.check().problems.empty()) << "target " << target;
    }
    l.setting.enemies = 6;
    SceneCheckReport report = l.check();
    ASSERT_EQ(report.problems.size(), 1u);
    // Looks for the parts a reader of the message needs, namely the level, the target and the sum,
    // and leaves the wording around them free.
    EXPECT_NE(report.problems[0].find("Level1"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[0].find("level_setting.enemies is 6"), std::string::npos);
    EXPECT_NE(report.problems[0].find("only 5 times (4 enemies, 1 key point)"), std::string::npos)
        << report.problems[0];
}

TEST(KillTargetCheck, ATargetCarCountsOnlyInItsLevelsByTheControllersList) {
    struct Case {
        int slot; // the level's place in the controller's list, from 1
        bool reachable;
    };
    for (Case c : {Case{5, true}, Case{25, true}, Case{6, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.slot));
        Level l;
        // Far above the 5 kills the other sources can give, so the target is within reach only
        // where the car counts without such a limit.
        l.setting.enemies = 50;
        l.a.make("Yellow", nullptr, &l.level).addComponent<Car_Yellow>();
        l.controller.setActive(false);
        auto& levels = l.controller.addComponent<vGameController>().Levels;
        // Puts the level in the last place and leaves those before it at their default, so the
        // check has to find the place by comparing objects and pass over the others.
        levels.resize(static_cast<size_t>(c.slot));
        levels.back() = &l.level;
        EXPECT_EQ(l.check().problems.empty(), c.reachable);
    }
}

TEST(KillTargetCheck, ALevelHoldingNothingIsAWarningNotAProblem) {
    test::Arena a;
    GameObject& empty = a.make("Level9");
    // A target of 1 with no source at all would be out of reach. The only child adds no kills, and
    // a level this bare is reported as unfinished content.
    addSetting(empty).enemies = 1;
    a.make("Start", nullptr, &empty);
    SceneCheckReport report;
    enemies::checkKillTargets(a.w.roots(), report);
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("Level9"), std::string::npos);
}

} // namespace
} // namespace gs
