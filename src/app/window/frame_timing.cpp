#include "app/window/frame_timing.h"

#include <algorithm>

namespace gs {
namespace {

double ms(FrameClock::time_point a, FrameClock::time_point b) {
    return b > a ? std::chrono::duration<double, std::milli>(b - a).count() : 0;
}

constexpr double kWindowSeconds = 0.5;

} // namespace

void FrameTiming::add(FrameClock::time_point start, const FrameProbe& probe,
                      FrameClock::time_point worldDone, FrameClock::time_point drawn,
                      int drawCalls) {
    if (frames_ == 0 && windowStart_ == FrameClock::time_point{}) windowStart_ = start;
    // A mark from an earlier frame counts as no physics at all.
    FrameClock::time_point fixed = std::clamp(probe.fixedDone, start, worldDone);
    sum_.physicsMs += ms(start, fixed);
    sum_.logicMs += ms(fixed, worldDone);
    sum_.renderMs += ms(worldDone, drawn);
    sum_.drawCalls = drawCalls;
    ++frames_;
    double elapsed = std::chrono::duration<double>(drawn - windowStart_).count();
    // Until the first window is over, the figures so far are shown.
    if (elapsed < kWindowSeconds && published_) return;
    shown_.fps = elapsed > 0 ? frames_ / elapsed : 0;
    shown_.physicsMs = sum_.physicsMs / frames_;
    shown_.logicMs = sum_.logicMs / frames_;
    shown_.renderMs = sum_.renderMs / frames_;
    shown_.drawCalls = drawCalls;
    if (elapsed < kWindowSeconds) return;
    published_ = true;
    sum_ = {};
    frames_ = 0;
    windowStart_ = drawn;
}

} // namespace gs
