#pragma once
// Where a frame's time goes: physics (the fixed steps), logic (input, updates, routines, late
// updates, the GUI pass, destroys, scene loads and the store's writes) and render (building
// and drawing the frame), averaged over about half a second, with the frame rate.

#include "platform/world.h"

#include <chrono>

namespace gs {

using FrameClock = std::chrono::steady_clock;

// A world system that notes when the fixed steps end: when the input phase begins. Added
// before any other system, it runs first in that phase.
class FrameProbe final : public WorldSystem {
public:
    void input() override { fixedDone = FrameClock::now(); }
    FrameClock::time_point fixedDone;
};

struct FrameSplit {
    double fps = 0;
    double physicsMs = 0, logicMs = 0, renderMs = 0;
    int drawCalls = 0;
};

class FrameTiming {
public:
    // One frame: its start, the probe's marks, the end of the world's frame and of drawing.
    void add(FrameClock::time_point start, const FrameProbe& probe,
             FrameClock::time_point worldDone, FrameClock::time_point drawn, int drawCalls);
    // The figures of the last finished averaging window.
    const FrameSplit& current() const { return shown_; }

private:
    FrameSplit sum_;
    int frames_ = 0;
    FrameClock::time_point windowStart_{};
    FrameSplit shown_;
    bool published_ = false;
};

} // namespace gs
