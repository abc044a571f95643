#pragma once
// The building blocks of every sound: seeded noise, oscillators over a phase in cycles,
// envelopes and a resonant filter.

#include <cstdint>

namespace gs::sfx {

// Noise from a fixed seed, the same on every run.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double next();                        // uniform in [-1, 1)
    double between(double lo, double hi); // uniform in [lo, hi)

private:
    std::uint64_t state_;
};

double saw(double cycles);
double square(double cycles, double duty = 0.5);
double triangle(double cycles);

// A phase that follows a changing frequency.
struct Phase {
    double cycles = 0;
    double step(double hz, int rate) { return cycles += hz / rate; }
};

// exp(-t / tau): the decay of struck and plucked things.
double decay(double t, double tau);
// Attack, decay to a sustain level, and release after `length`, all in seconds.
double adsr(double t, double attack, double decayTime, double sustain, double length,
            double release);
// Exponential glide from `from` to `to` over `time` seconds, then held.
double glide(double t, double from, double to, double time);

// State-variable filter (Chamberlin); cutoff may change every sample.
class Filter {
public:
    explicit Filter(double resonance = 0.7) : damping_(1.0 / resonance) {}
    void run(double input, double cutoffHz, int rate);
    double low() const { return low_; }
    double band() const { return band_; }
    double high() const { return high_; }

private:
    double damping_;
    double low_ = 0, band_ = 0, high_ = 0;
};

} // namespace gs::sfx
