#pragma once
// Game time. Scaled time runs at the time scale; unscaled time follows the frame clock
// (real time in the window, a fixed frame time in headless runs). Fixed steps are 0.02 s of
// scaled time, so a pause at a tiny time scale stretches every scaled wait and nearly stops
// the fixed steps. The scale is owned by scales(): game code asks it by reason (time_scale.h).

#include "platform/time_scale.h"

namespace gs {

class Time {
public:
    static constexpr double kDefaultFixedDelta = 0.02;
    // Longest scaled frame counted, so a stall does not run hundreds of fixed steps.
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    Time() = default;
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    // Seconds of scaled time of this frame; inside a fixed step, the fixed delta.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDelta_ : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // The requests that set the scale: pause, ads, the robot selection.
    TimeScale& scales() { return scales_; }
    const TimeScale& scales() const { return scales_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class WorldImpl;
    friend class FrameLoop;
    double delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = kDefaultFixedDelta;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    double timeScale_ = 1;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    TimeScale scales_{*this};
};

} // namespace gs
