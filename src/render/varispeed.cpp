#include "render/varispeed.h"

#include <algorithm>
#include <cmath>

namespace gs::render {
namespace {

// Moves `value` the share `glide` of the way to `target`, landing on it once within a
// thousandth (an inaudible step, taken before float steps grow too small to get there), so
// that a settled voice plays its samples unchanged.
void approach(float& value, float target, float glide) {
    value += (target - value) * glide;
    if (std::abs(target - value) < 1e-3f) value = target;
}

} // namespace

float glideRate(float seconds, int sampleRate) {
    const float frames = std::max(seconds * static_cast<float>(sampleRate), 1.0f);
    return 1 - std::exp(-1 / frames);
}

void renderVarispeed(const ClipFrames& clip, VarispeedState& state, VarispeedTarget target,
                     float glide, std::int16_t* out, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(std::max(clip.channels, 1));
    if (!clip.samples || clip.frames == 0) {
        std::fill(out, out + frames * channels, std::int16_t{0});
        return;
    }
    const float pitch = std::clamp(target.pitch, kLowestPitch, kHighestPitch);
    const auto length = static_cast<double>(clip.frames);
    for (std::size_t f = 0; f < frames; ++f) {
        approach(state.pitch, pitch, glide);
        approach(state.gain, target.gain, glide);
        const auto first = static_cast<std::size_t>(state.position);
        const std::size_t second = first + 1 < clip.frames ? first + 1 : 0;
        const auto between = static_cast<float>(state.position - static_cast<double>(first));
        for (std::size_t c = 0; c < channels; ++c) {
            const float a = clip.samples[first * channels + c];
            const float b = clip.samples[second * channels + c];
            const float value = (a + (b - a) * between) * state.gain;
            out[f * channels + c] =
                static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        }
        state.position += state.pitch;
        if (state.position >= length) state.position = std::fmod(state.position, length);
    }
}

} // namespace gs::render
