// The limiter on the mixed output, on synthetic blocks: quiet input comes back at the level it
// had before the mix's headroom, loud input never passes the ceiling and ducks smoothly, the
// gain returns after the release time, and block boundaries leave no trace.

#include "render/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace gs::render {
namespace {

constexpr int kRate = 44100;
constexpr float kMakeUp = 8.0f / 3; // the game's headroom of 48 of 128, given back

LimiterSettings settings() {
    LimiterSettings s;
    s.sampleRate = kRate;
    s.channels = 2;
    s.makeUp = kMakeUp;
    s.ceiling = 0.97f;
    s.releaseSeconds = 0.3f;
    return s;
}

// Stereo frames of a sine at `amplitude` of full scale.
std::vector<std::int16_t> sine(double seconds, double amplitude, double hz = 440) {
    std::vector<std::int16_t> out;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        double v = amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate);
        auto s = static_cast<std::int16_t>(std::lround(v));
        out.push_back(s);
        out.push_back(static_cast<std::int16_t>(-s));
    }
    return out;
}

std::vector<std::int16_t> joined(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int{s}));
    return peak;
}

TEST(Limiter, QuietInputComesBackAtItsLevelBeforeTheHeadroom) {
    // A sound at a quarter of full scale, mixed at the headroom, leaves as loud as it was.
    std::vector<std::int16_t> original = sine(0.2, 0.25);
    std::vector<std::int16_t> mixed;
    for (std::int16_t s : original)
        mixed.push_back(static_cast<std::int16_t>(std::lround(s / kMakeUp)));
    Limiter limiter(settings());
    limiter.process(mixed.data(), mixed.size());
    const std::size_t lag = 2 * Limiter::kLookAhead;
    for (std::size_t i = lag; i < mixed.size(); ++i)
        ASSERT_NEAR(mixed[i], original[i - lag], 2) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.gain(), kMakeUp);
}

TEST(Limiter, NothingPassesTheCeiling) {
    const int ceiling = static_cast<int>(std::ceil(0.97 * 32768));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::vector<std::int16_t> noise(kRate);
    for (auto& s : noise)
        s = static_cast<std::int16_t>(any(random));
    struct Case {
        const char* what;
        std::vector<std::int16_t> input;
    };
    const Case cases[] = {
        {"full-scale sine", sine(0.5, 1.0)},
        {"silence, then a sudden full-scale tone", joined(sine(0.1, 0), sine(0.2, 1.0, 3000))},
        {"a loud moment inside a quiet one",
         joined(joined(sine(0.1, 0.2), sine(0.05, 0.9)), sine(0.1, 0.2))},
        {"full-scale noise", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int16_t> out = c.input;
        Limiter limiter(settings());
        limiter.process(out.data(), out.size());
        EXPECT_LE(peakOf(out), ceiling);
        // Made up by more than 2.6 times, the loud parts would have passed it by far.
        EXPECT_GT(peakOf(c.input) * kMakeUp, 1.5 * ceiling);
    }
}

TEST(Limiter, ALoudOnsetDucksAlongARampAndTheGainComesBackAfterTheRelease) {
    Limiter limiter(settings());
    std::vector<std::int16_t> quiet = sine(0.1, 0.1);
    limiter.process(quiet.data(), quiet.size());
    ASSERT_FLOAT_EQ(limiter.gain(), kMakeUp);

    // Frame by frame through a sudden full-scale tone: the gain falls, but never in one step.
    std::vector<std::int16_t> loud = sine(0.1, 1.0, 1000);
    float lowest = kMakeUp;
    float previous = limiter.gain();
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        limiter.process(&loud[i], 2);
        EXPECT_LE(previous - limiter.gain(), (kMakeUp - 0.97f) / Limiter::kLookAhead + 1e-4f)
            << "frame " << i / 2;
        previous = limiter.gain();
        lowest = std::min(lowest, limiter.gain());
    }
    EXPECT_LT(lowest, 1.0f);

    // Quiet again: the gain comes back slowly, and is back by the release time.
    std::vector<std::int16_t> soon = sine(0.03, 0.1);
    limiter.process(soon.data(), soon.size());
    EXPECT_LT(limiter.gain(), 0.8f * kMakeUp) << "a slow release";
    std::vector<std::int16_t> rest = sine(0.3, 0.1);
    limiter.process(rest.data(), rest.size());
    EXPECT_GT(limiter.gain(), 0.99f * kMakeUp);
}

TEST(Limiter, BlocksOfAnyLengthComeOutAsOnePiece) {
    std::vector<std::int16_t> input =
        joined(joined(sine(0.05, 0.2), sine(0.1, 1.0, 2000)), sine(0.2, 0.3));
    std::vector<std::int16_t> whole = input;
    Limiter one(settings());
    one.process(whole.data(), whole.size());

    std::vector<std::int16_t> pieces = input;
    Limiter cut(settings());
    const std::size_t sizes[] = {2, 30, 1024, 6, 2048, 512, 98};
    std::size_t at = 0;
    for (int i = 0; at < pieces.size(); ++i) {
        std::size_t n = std::min(sizes[i % std::size(sizes)], pieces.size() - at);
        cut.process(pieces.data() + at, n);
        at += n;
    }
    EXPECT_EQ(pieces, whole);
}

} // namespace
} // namespace gs::render
