/*
 * Checks how named requests for a time scale combine on one Time object: the lowest one held is in
 * effect, releasing it brings back the next lowest, and with none left the scale is 1.
 */
#include "platform/time.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(TimeScale, TheLowestRequestHoldsUntilReleased) {
    Time time;
    TimeScale& scales = time.scales();
    EXPECT_FLOAT_EQ(scales.effective(), 1);
    scales.request("pause", 0.00001f);
    scales.request("ad", 0.5f);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.00001f);
    scales.release("pause");
    EXPECT_FLOAT_EQ(time.timeScale(), 0.5f);
    EXPECT_FALSE(scales.requested("pause"));
    scales.request("ad", 0.25f); // asking again replaces the reason's scale
    EXPECT_FLOAT_EQ(time.timeScale(), 0.25f);
    scales.request("robot-selection", -3); // counts as 0
    EXPECT_FLOAT_EQ(time.timeScale(), 0);
    scales.release("nobody"); // nothing to release
    EXPECT_FLOAT_EQ(time.timeScale(), 0);
    scales.releaseAll();
    EXPECT_FLOAT_EQ(time.timeScale(), 1);
}

} // namespace
} // namespace gs
