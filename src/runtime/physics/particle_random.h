#pragma once
// The random source of a particle system: splitmix64, so that a seed gives the same
// particles on every machine and every run.

#include <cstdint>

namespace gs::physics {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t state) : state_(state) {}
    static uint64_t seeded(int seed) { return 0x2545F4914F6CDD1Dull ^ static_cast<uint64_t>(seed); }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    uint64_t state() const { return state_; }

private:
    uint64_t state_;
};

} // namespace gs::physics
