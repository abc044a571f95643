/*
 * Computes sound one sample at a time. The oscillators and envelopes are pure functions of phase
 * or time, while Noise and Filter carry state from call to call, so their results depend on the
 * order and number of calls.
 */
#include "sfx/synth.h"

#include "sfx/dmath.h"

#include <algorithm>
#include <cmath>

namespace gs::sfx {

double Noise::next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; dividing by 2^52 gives [0, 2), which is shifted to
    // [-1, 1).
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double Noise::between(double lo, double hi) {
    return lo + (next() + 1) / 2 * (hi - lo);
}

double saw(double cycles) {
    return 2 * (cycles - std::floor(cycles)) - 1;
}

double square(double cycles, double duty) {
    return cycles - std::floor(cycles) < duty ? 1.0 : -1.0;
}

double triangle(double cycles) {
    const double r = cycles - std::floor(cycles);
    return r < 0.5 ? 4 * r - 1 : 3 - 4 * r;
}

double decay(double t, double tau) {
    return t < 0 ? 0 : expE(-t / tau);
}

double adsr(double t, double attack, double decayTime, double sustain, double length,
            double release) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1 - sustain) * decay(u - attack, decayTime);
    };
    if (t < length) return held(t);
    const double r = t - length;
    // Release starts from the level reached at `length`, so a note shorter than its attack fades
    // from there without a jump.
    return r >= release ? 0 : held(length) * (1 - r / release);
}

double glide(double t, double from, double to, double time) {
    const double u = std::clamp(t / time, 0.0, 1.0);
    // Equal times give equal pitch ratios: from 160 to 45, the halfway point is about 85. Both
    // ends must be positive.
    return from * exp2(u * log2(to / from));
}

// Cutoffs above 0.24 of the rate are capped, which is 5292 Hz at a rate of 22050.
void Filter::run(double input, double cutoffHz, int rate) {
    // Two passes per sample keep the filter stable up to a quarter of the rate.
    const double f = 2 * sine(std::min(cutoffHz, rate * 0.24) / (4.0 * rate));
    for (int pass = 0; pass < 2; ++pass) {
        // Order matters: low uses the band of the previous pass, then high and band use the values
        // just updated.
        low_ += f * band_;
        high_ = input - low_ - damping_ * band_;
        band_ += f * high_;
    }
}

} // namespace gs::sfx
