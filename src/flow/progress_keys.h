#pragma once
// The progress store's keys, in one place. Keys built from a prefix and a number are the
// prefix followed by the number in decimal, with no separator, sign or leading zeros; callers
// never concatenate them by hand.

#include <string>
#include <string_view>

namespace gs::keys {

inline constexpr std::string_view Score = "Score";
inline constexpr std::string_view CurrentItemInPlay = "CurrentItemInPlay";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view LevelHandling = "LevelHandling";
inline constexpr std::string_view Rated = "rated";
inline constexpr std::string_view LocalValue = "localvalue";
inline constexpr std::string_view Tutorial = "Tutorial";

// "Level" + n: 1 once level n is completed.
std::string level(int n);
// "Stars" + n: stars of the latest completion of level n.
std::string stars(int n);
// "item" + robot object name: 1 once that robot is owned.
std::string item(std::string_view robotName);

} // namespace gs::keys
