#pragma once
// The level controller's rules as plain functions: timed levels, stars and the race timer text.

#include <optional>
#include <string>

namespace gs::level_rules {

// The car races: levels 5, 11, 17, 25, 31 and 37.
bool isTimedLevel(int level);

// Stars by the robot's health: 80 or more → 3, 50 or more → 2, 0 or more → 1; none below 0.
std::optional<int> starsByHealth(float health);

// Stars by race time in seconds: up to 120 → 3, up to 240 → 2, above → 1; none below 0.
std::optional<int> starsByTime(float seconds);

// "07" for 7, "12" for 12.
std::string doubleDigitFormat(unsigned value);

// The longest time the race timer shows: 99:59:59.
constexpr float kLongestTimerSeconds = 99 * 3600 + 59 * 60 + 59;

// "MM:SS", or "HH:MM:SS" from one hour on: 0 → "00:00", 75.4 → "01:15", 3725 → "01:02:05".
// A time below 0 (or not a number) shows as 0, one beyond kLongestTimerSeconds as the longest.
std::string timerText(float seconds);

} // namespace gs::level_rules
