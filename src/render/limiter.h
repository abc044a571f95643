#pragma once
// The peak limiter on the mixed output. Every clip is mixed with headroom (scaled down), so
// sounds that overlap add up without clipping; the limiter gives that level back as make-up
// gain and lowers the gain, smoothly and ahead of time, wherever the output would pass its
// ceiling. The input is delayed by a short look-ahead and the gain ramps down over it, so the
// gain is already low when a peak leaves; after a loud moment it comes back slowly. A loud
// moment ducks instead of distorting. Works on interleaved signed 16-bit blocks of any
// length: a signal cut into blocks comes out the same as in one piece.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gs::render {

struct LimiterSettings {
    int sampleRate = 44100;
    int channels = 2;
    float makeUp = 1;            // gain given to input that stays under the ceiling
    float ceiling = 0.97f;       // fraction of full scale that no output sample passes
    float releaseSeconds = 0.3f; // time for the gain to come back to within 1% after a peak
};

class Limiter {
public:
    // Frames the output lags the input; the attack ramp is as long.
    static constexpr int kLookAhead = 64;

    explicit Limiter(const LimiterSettings& settings);

    // Limits `count` samples in place (whole frames of `channels` samples).
    void process(std::int16_t* samples, std::size_t count);
    // The gain on the last frame put out.
    float gain() const { return gain_; }

private:
    float requiredGain(const std::int16_t* frame) const;
    float windowMin() const;
    float windowMean() const;

    LimiterSettings settings_;
    float release_ = 0;          // share of the way back to the target taken each frame
    std::vector<float> delayed_; // the last kLookAhead input frames
    std::size_t at_ = 0;         // the oldest of them
    // Over the last kLookAhead + 1 frames: the gain each may have at most, and the lowest of
    // those over the look-ahead before each.
    std::vector<float> required_;
    std::vector<float> held_;
    std::size_t windowAt_ = 0;
    float gain_ = 1;
};

} // namespace gs::render
