#include "render/limiter.h"

#include <algorithm>
#include <cmath>

namespace gs::render {
namespace {

constexpr float kFullScale = 32768.0f;

std::int16_t toSample(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value * kFullScale), -32768L, 32767L));
}

} // namespace

Limiter::Limiter(const LimiterSettings& settings) : settings_(settings) {
    settings_.channels = std::max(settings_.channels, 1);
    settings_.makeUp = std::max(settings_.makeUp, 0.0f);
    const float releaseFrames =
        std::max(settings_.releaseSeconds * static_cast<float>(settings_.sampleRate), 1.0f);
    // What is left of the way back shrinks to 1% over the release time.
    release_ = 1 - std::pow(0.01f, 1 / releaseFrames);
    delayed_.assign(static_cast<std::size_t>(kLookAhead * settings_.channels), 0);
    required_.assign(kLookAhead + 1, settings_.makeUp);
    held_.assign(kLookAhead + 1, settings_.makeUp);
    gain_ = settings_.makeUp;
}

float Limiter::requiredGain(const std::int16_t* frame) const {
    float peak = 0;
    for (int c = 0; c < settings_.channels; ++c)
        peak = std::max(peak, std::abs(static_cast<float>(frame[c])) / kFullScale);
    if (peak * settings_.makeUp <= settings_.ceiling) return settings_.makeUp;
    return settings_.ceiling / peak;
}

float Limiter::windowMin() const {
    return *std::min_element(required_.begin(), required_.end());
}

float Limiter::windowMean() const {
    float sum = 0;
    for (float h : held_)
        sum += h;
    return sum / static_cast<float>(held_.size());
}

// The gain for the frame leaving now (kLookAhead frames old) is the mean, over the last
// kLookAhead + 1 frames, of the lowest gain required in the look-ahead before each. Every one
// of those look-aheads holds the leaving frame, so the mean never lets it past the ceiling,
// while it turns a sudden drop into a ramp.
void Limiter::process(std::int16_t* samples, std::size_t count) {
    const auto channels = static_cast<std::size_t>(settings_.channels);
    for (std::size_t f = 0; f + channels <= count; f += channels) {
        std::int16_t* frame = samples + f;
        required_[windowAt_] = requiredGain(frame);
        held_[windowAt_] = windowMin();
        windowAt_ = (windowAt_ + 1) % required_.size();
        const float target = windowMean();
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        float* delayed = &delayed_[at_ * channels];
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = delayed[c] * gain_;
            delayed[c] = static_cast<float>(frame[c]) / kFullScale;
            frame[c] = toSample(out);
        }
        at_ = (at_ + 1) % static_cast<std::size_t>(kLookAhead);
    }
}

} // namespace gs::render
