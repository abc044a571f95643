#include "app/window/frame_timing.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using std::chrono::microseconds;

TEST(FrameTiming, SplitsEachFrameIntoPhysicsLogicAndRenderAndAveragesOverHalfASecond) {
    FrameTiming timing;
    FrameProbe probe;
    FrameClock::time_point t{};
    t += std::chrono::seconds(100);
    // 10 ms frames: 2 ms of fixed steps, 3 ms of the rest of the world's frame, 5 ms drawing;
    // the first window (half a second) shows the figures so far, then whole windows only.
    for (int frame = 0; frame < 60; ++frame) {
        FrameClock::time_point start = t;
        probe.fixedDone = start + microseconds(2000);
        FrameClock::time_point world = start + microseconds(5000);
        t = start + microseconds(10000);
        timing.add(start, probe, world, t, 7);
        if (frame == 9) {
            EXPECT_NEAR(timing.current().fps, 100, 0.5) << "before the first window ends";
            EXPECT_NEAR(timing.current().physicsMs, 2, 1e-6);
        }
    }
    const FrameSplit& s = timing.current();
    EXPECT_NEAR(s.fps, 100, 0.5);
    EXPECT_NEAR(s.physicsMs, 2, 1e-6);
    EXPECT_NEAR(s.logicMs, 3, 1e-6);
    EXPECT_NEAR(s.renderMs, 5, 1e-6);
    EXPECT_EQ(s.drawCalls, 7);

    // A frame without fixed steps leaves the probe's mark from before: no physics time.
    for (int frame = 0; frame < 60; ++frame) {
        FrameClock::time_point start = t;
        t = start + microseconds(20000);
        timing.add(start, probe, start + microseconds(4000), t, 3);
    }
    EXPECT_NEAR(timing.current().fps, 50, 0.5);
    EXPECT_NEAR(timing.current().physicsMs, 0, 1e-6);
    EXPECT_NEAR(timing.current().logicMs, 4, 1e-6);
    EXPECT_NEAR(timing.current().renderMs, 16, 1e-6);
}

} // namespace
} // namespace gs
