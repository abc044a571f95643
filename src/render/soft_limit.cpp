#include "render/soft_limit.h"

#include <cmath>
#include <cstdlib>

namespace gs::render {
namespace {

constexpr float kFullScale = 32767.0f;

// Above the knee the excess is squeezed by tanh into the headroom left above it; the curve
// meets the straight line with the same slope, so there is no audible corner.
float limited(float magnitude) {
    constexpr float knee = kLimiterKnee * kFullScale;
    constexpr float headroom = kFullScale - knee;
    if (magnitude <= knee) return magnitude;
    return knee + headroom * std::tanh((magnitude - knee) / headroom);
}

} // namespace

void softLimit(std::int16_t* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        int s = samples[i];
        float magnitude = static_cast<float>(std::abs(s));
        float out = std::floor(limited(magnitude));
        samples[i] = static_cast<std::int16_t>(s < 0 ? -out : out);
    }
}

} // namespace gs::render
