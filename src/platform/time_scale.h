#pragma once
// The one owner of the time scale. Everything that slows or pauses the game asks here under
// its own reason ("pause", "ad", "robot-selection") and later releases that reason; the time
// scale is the lowest scale asked for, or 1 when nobody asks. Asking again under a reason
// replaces that reason's scale. Leaving a scene that was paused releases everything at once.
// Game code never sets Time's scale directly; tests and tools may.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gs {

class Time;

class TimeScale {
public:
    explicit TimeScale(Time& time) : time_(time) {}
    TimeScale(const TimeScale&) = delete;
    TimeScale& operator=(const TimeScale&) = delete;

    // Asks for `scale` (negative counts as 0) under `reason`.
    void request(std::string_view reason, float scale);
    // Withdraws the reason's request; nothing when it has none.
    void release(std::string_view reason);
    void releaseAll();
    bool requested(std::string_view reason) const;
    // The scale the requests give: the lowest, or 1 with none.
    float effective() const;

private:
    void apply();

    Time& time_;
    std::vector<std::pair<std::string, float>> requests_;
};

} // namespace gs
