/*
 * Checks the text keys that progress is saved under, the mark a completed level leaves, and how a
 * level's settings reach the rest of the game. The key and completion tests need only strings and
 * in-memory preferences. The settings test builds its objects in a test application and ends with
 * a second one, because the published values are static and must not carry over.
 */
#include "flow/level_manager.h"
#include "flow/level_setting.h"
#include "flow/progress_keys.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(ProgressKeys, ComposedKeysAreThePrefixAndTheDecimalNumber) {
    struct Case {
        std::string key, expected;
    } cases[] = {
        {keys::level(1), "Level1"},   {keys::level(40), "Level40"},
        {keys::level(41), "Level41"}, {keys::stars(7), "Stars7"},
        {keys::stars(10), "Stars10"}, {keys::item("Robot_2"), "itemRobot_2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST(ProgressKeys, LevelCompletedMarksTheCurrentLevel) {
    MemoryPrefs prefs;
    LevelManager::LevelCompleted(prefs); // no level chosen yet: "Level0"
    EXPECT_EQ(prefs.getInt("Level0"), 1);
    prefs.setInt(keys::CurrentLevel, 12);
    LevelManager::LevelCompleted(prefs);
    EXPECT_EQ(prefs.getInt("Level12"), 1);
    EXPECT_EQ(prefs.getInt("Level11"), 0);
}

TEST(LevelSetting, PublishesTargetAndPlacesThePlayer) {
    test::TestApp t;
    EXPECT_EQ(level_setting::enemies_count, 1);
    EXPECT_FALSE(level_setting::EndCondition);
    GameObject& player = t.world().createObject("Robot");
    player.setTag("Player");
    GameObject& start = t.world().createObject("Start");
    start.transform().setPosition({4, 0, -2});
    start.transform().setEulerAngles({0, 90, 0});
    GameObject& level = t.world().createObject("Level3");
    // The level stays off while the component is added and filled in, because the values are
    // published when it is switched on. Added to an active object, the component could publish
    // before enemies, condition and Position are set.
    level.setActive(false);
    auto& setting = level.addComponent<level_setting>();
    setting.enemies = 6;
    setting.condition = true;
    setting.Position = &start;
    level.setActive(true);
    EXPECT_EQ(level_setting::enemies_count, 6);
    EXPECT_TRUE(level_setting::EndCondition);
    EXPECT_NEAR(player.transform().position().x, 4, 1e-5);
    EXPECT_NEAR(player.transform().eulerAngles().y, 90, 1e-3);

    // A new application starts from the process-start values again.
    test::TestApp fresh;
    EXPECT_EQ(level_setting::enemies_count, 1);
    EXPECT_FALSE(level_setting::EndCondition);
}

} // namespace
} // namespace gs
