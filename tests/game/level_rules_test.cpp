/*
 * Checks the level rules as plain functions on tables of values, with no world or scene. The
 * tables concentrate on limits, where a wrong comparison or rounding shows.
 */
#include "flow/level_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace gs {
namespace {

using namespace level_rules;

// The limits 80 and 50 belong to the higher rating. A negative health has no rating at all, which
// differs from the one star for 0.
TEST(LevelRules, StarsByHealth) {
    struct Case {
        float health;
        std::optional<int> stars;
    } cases[] = {{100, 3}, {80, 3}, {79.9f, 2}, {50, 2}, {49.9f, 1}, {0, 1}, {-1, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(starsByHealth(c.health), c.stars) << c.health;
}

// Exactly 120 s still earns three stars. 120.5 lies between whole seconds and must give two, not
// fall through.
TEST(LevelRules, StarsByRaceTimeLeaveNoGapAfterTwoMinutes) {
    struct Case {
        float seconds;
        std::optional<int> stars;
    } cases[] = {{0, 3},   {119.9f, 3}, {120, 3}, {120.5f, 2},          {121, 2},
                 {240, 2}, {240.5f, 1}, {600, 1}, {-0.5f, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(starsByTime(c.seconds), c.stars) << c.seconds;
}

// Fractions are cut off, so 59.99 stays at 00:59. The hours appear from 3600 on: 3725 is 3600 + 2
// * 60 + 5.
TEST(LevelRules, TimerText) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},
                 {9, "00:09"},
                 {59.99f, "00:59"},
                 {60, "01:00"},
                 {75.4f, "01:15"},
                 {600, "10:00"},
                 {3599, "59:59"},
                 {3600, "01:00:00"},
                 {3725, "01:02:05"},
                 {36000, "10:00:00"},
                 // Outside what the timer can show: kept to 0 .. 99:59:59.
                 {-0.5f, "00:00"},
                 {-75, "00:00"},
                 {359999, "99:59:59"},
                 {1e12f, "99:59:59"},
                 {std::numeric_limits<float>::infinity(), "99:59:59"},
                 {-std::numeric_limits<float>::infinity(), "00:00"},
                 {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(timerText(c.seconds), c.text) << c.seconds;
}

TEST(LevelRules, TimedLevelsAreTheSixRaces) {
    // Scans the range from 0 to 41, so a level wrongly counted as timed fails as well.
    std::vector<int> timed;
    for (int level = 0; level <= 41; ++level)
        if (isTimedLevel(level)) timed.push_back(level);
    EXPECT_EQ(timed, (std::vector<int>{5, 11, 17, 25, 31, 37}));
    EXPECT_EQ(doubleDigitFormat(9), "09");
    EXPECT_EQ(doubleDigitFormat(10), "10");
}

} // namespace
} // namespace gs
