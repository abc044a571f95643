#pragma once
// A looping clip played at a changing speed, as a tape runs faster: at pitch 2 it plays twice
// as fast and an octave higher, every harmonic moving with it. The read position carries on
// from block to block and round the loop, samples are read between (linear interpolation),
// and the speed and the gain glide towards their targets frame by frame, so neither a change
// nor a block boundary clicks. At pitch 1 and gain 1 the clip comes out sample for sample.

#include <cstddef>
#include <cstdint>

namespace gs::render {

inline constexpr float kLowestPitch = 0.25f;
inline constexpr float kHighestPitch = 4.0f;

// Interleaved 16-bit frames of a clip (not owned).
struct ClipFrames {
    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;
    int channels = 1;
};

struct VarispeedState {
    double position = 0; // frames into the clip
    float pitch = 1;     // speed now
    float gain = 1;
};

struct VarispeedTarget {
    float pitch = 1; // clamped to kLowestPitch..kHighestPitch
    float gain = 1;
};

// The share of the way to a target taken each frame, so that a change takes about `seconds`.
float glideRate(float seconds, int sampleRate);

// Writes `frames` frames of `clip` (its channel count) into `out`, moving `state` on.
// An empty clip writes silence.
void renderVarispeed(const ClipFrames& clip, VarispeedState& state, VarispeedTarget target,
                     float glide, std::int16_t* out, std::size_t frames);

} // namespace gs::render
