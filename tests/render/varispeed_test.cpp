// A looping clip at a changing pitch: unchanged at pitch 1, twice as fast at 2, carried on
// across blocks and round the loop, and without a jump when the pitch or the gain changes.

#include "render/varispeed.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace gs::render {
namespace {

constexpr int kRate = 44100;

// A mono loop of whole sine periods, so that it runs on seamlessly.
std::vector<std::int16_t> sineLoop(int frames, int periods, double amplitude = 0.5) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * periods * i / frames)));
    return out;
}

std::vector<std::int16_t> render(const ClipFrames& clip, VarispeedState& state,
                                 VarispeedTarget target, std::size_t frames,
                                 float glide = glideRate(0.03f, kRate)) {
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(clip.channels));
    renderVarispeed(clip, state, target, glide, out.data(), frames);
    return out;
}

int largestStep(const std::vector<std::int16_t>& samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

TEST(Varispeed, AtPitchOneTheClipComesOutAsItIsAndLoops) {
    std::vector<std::int16_t> stereo = {1, -1, 2, -2, 3, -3};
    ClipFrames clip{stereo.data(), 3, 2};
    VarispeedState state;
    std::vector<std::int16_t> out = render(clip, state, {1, 1}, 7);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3, 1, -1}));
}

TEST(Varispeed, AtPitchTwoItPlaysTwiceAsFastAndBetweenSamplesItInterpolates) {
    std::vector<std::int16_t> ramp = {0, 100, 200, 300, 400, 500};
    ClipFrames clip{ramp.data(), ramp.size(), 1};
    VarispeedState fast{0, 2, 1};
    EXPECT_EQ(render(clip, fast, {2, 1}, 4), (std::vector<std::int16_t>{0, 200, 400, 0}));
    VarispeedState half{0, 0.5f, 1};
    EXPECT_EQ(render(clip, half, {0.5f, 1}, 4), (std::vector<std::int16_t>{0, 50, 100, 150}));
    // Out of range pitches are held to it.
    VarispeedState wild{0, kHighestPitch, 1};
    render(clip, wild, {100, 1}, 1);
    EXPECT_FLOAT_EQ(wild.pitch, kHighestPitch);
}

TEST(Varispeed, BlocksCarryOnWhereTheLastOneEnded) {
    std::vector<std::int16_t> loop = sineLoop(1000, 5);
    ClipFrames clip{loop.data(), loop.size(), 1};
    VarispeedState whole{0, 1.3f, 0.8f};
    std::vector<std::int16_t> one = render(clip, whole, {1.7f, 0.5f}, 3000);
    VarispeedState cut{0, 1.3f, 0.8f};
    std::vector<std::int16_t> pieces;
    for (std::size_t n : {1, 511, 1024, 7, 1457}) {
        std::vector<std::int16_t> block = render(clip, cut, {1.7f, 0.5f}, n);
        pieces.insert(pieces.end(), block.begin(), block.end());
    }
    EXPECT_EQ(pieces, one);
}

TEST(Varispeed, PitchAndGainChangesGlideWithoutAJump) {
    // A 100 Hz tone played quietly, then at once asked for full gain and half as high again.
    std::vector<std::int16_t> loop = sineLoop(kRate / 10, 10);
    ClipFrames clip{loop.data(), loop.size(), 1};
    VarispeedState state{0, 1, 0.25f};
    std::vector<std::int16_t> out = render(clip, state, {1, 0.25f}, 2017);
    std::vector<std::int16_t> next = render(clip, state, {1.5f, 1}, 4000);
    out.insert(out.end(), next.begin(), next.end());
    // A jump in gain would step by thousands; gliding, no step is much above the tone's own
    // steepest at the new pitch.
    EXPECT_LE(largestStep(out), 1.5 * largestStep(loop) + 20);
    // It gets there.
    render(clip, state, {1.5f, 1}, kRate / 2);
    EXPECT_FLOAT_EQ(state.pitch, 1.5f);
    EXPECT_FLOAT_EQ(state.gain, 1);
}

TEST(Varispeed, AnEmptyClipIsSilence) {
    VarispeedState state;
    std::vector<std::int16_t> out = render({nullptr, 0, 2}, state, {1, 1}, 4);
    EXPECT_EQ(out, std::vector<std::int16_t>(8, 0));
}

} // namespace
} // namespace gs::render
