/*
 * Turns plain numbers into level results and keeps no state: a level number into a timed flag,
 * health or seconds into stars, and seconds into timer text.
 */
#include "flow/level_rules.h"

#include <algorithm>
#include <cmath>

namespace gs::level_rules {

bool isTimedLevel(int level) {
    switch (level) {
    case 5:
    case 11:
    case 17:
    case 25:
    case 31:
    case 37:
        return true;
    default:
        return false;
    }
}

std::optional<int> starsByHealth(float health) {
    // The limits run from high to low and the first match wins, so 79.9 misses the first test and
    // gives 2.
    if (health >= 80) return 3;
    if (health >= 50) return 2;
    if (health >= 0) return 1;
    return std::nullopt;
}

std::optional<int> starsByTime(float seconds) {
    if (seconds < 0) return std::nullopt;
    if (seconds <= 120) return 3;
    if (seconds <= 240) return 2;
    return 1;
}

std::string doubleDigitFormat(unsigned value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

std::string timerText(float s) {
    // The parts are cast to unsigned, so the time is kept where that is defined.
    s = std::isnan(s) ? 0 : std::clamp(s, 0.0f, kLongestTimerSeconds);
    float seconds = std::fmod(s, 60.0f);
    // Whole hours are taken out first: 3725 leaves 125 s, which rounds down to 2 minutes.
    auto minutes = static_cast<unsigned>(std::floor(std::fmod(s, 3600.0f) / 60.0f));
    auto hours = static_cast<unsigned>(std::floor(s / 3600.0f));
    std::string text = hours == 0 ? "" : doubleDigitFormat(hours) + ":";
    text += minutes > 0 ? doubleDigitFormat(minutes) : "00";
    // A part of a second passes the test but is cut to 0, so 0.4 still reads ":00".
    text += seconds > 0 ? ":" + doubleDigitFormat(static_cast<unsigned>(seconds)) : ":00";
    return text;
}

} // namespace gs::level_rules
