// The limiter on the mixed output: quiet samples untouched, loud ones bent below full scale
// without wrapping, flipping sign or reordering.

#include "render/soft_limit.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace gs::render {
namespace {

constexpr int kKnee = static_cast<int>(kLimiterKnee * 32767);

TEST(SoftLimit, LeavesSamplesBelowTheKneeAlone) {
    std::vector<std::int16_t> quiet = {0, 1, -1, 1000, -1000, kKnee - 1, -(kKnee - 1)};
    std::vector<std::int16_t> out = quiet;
    softLimit(out.data(), out.size());
    EXPECT_EQ(out, quiet);
}

TEST(SoftLimit, LoudSamplesStayInRangeWithTheirSign) {
    // Full-scale peaks of both signs, as a pile of overlapping clips leaves them.
    std::vector<std::int16_t> loud;
    for (int i = 0; i < 512; ++i)
        loud.push_back(static_cast<std::int16_t>(i % 2 ? 32767 : -32768));
    softLimit(loud.data(), loud.size());
    for (size_t i = 0; i < loud.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 2) {
            EXPECT_GT(loud[i], kKnee);
            EXPECT_LT(loud[i], 32767);
        } else {
            EXPECT_LT(loud[i], -kKnee);
            EXPECT_GT(loud[i], -32767);
        }
    }
}

TEST(SoftLimit, KeepsLouderInputsLouder) {
    std::vector<std::int16_t> ramp;
    for (int s = 0; s <= 32767; s += 7)
        ramp.push_back(static_cast<std::int16_t>(s));
    std::vector<std::int16_t> out = ramp;
    softLimit(out.data(), out.size());
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    // The curve leaves the straight line without a step.
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_LE(out[i] - out[i - 1], ramp[i] - ramp[i - 1]) << "at input " << ramp[i];
}

TEST(SoftLimit, MirrorsNegativeSamples) {
    for (int s : {kKnee + 10, 20000, 30000, 32767}) {
        std::int16_t pair[2] = {static_cast<std::int16_t>(s), static_cast<std::int16_t>(-s)};
        softLimit(pair, 2);
        EXPECT_EQ(pair[0], -pair[1]) << "input " << s;
    }
}

} // namespace
} // namespace gs::render
