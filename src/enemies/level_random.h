#pragma once
// The level's one source of chance for its enemies (first shots, cover order, ...), so that a
// run can be replayed from its seed. It starts from `kDefaultSeed` in every scene; a
// LevelRandom on the level's content object sets the seed when the level starts.

#include "platform/behaviour.h"

#include <random>

namespace gs {

namespace enemies {
inline constexpr unsigned kDefaultSeed = 1;
std::mt19937& levelRandom(World& world);
// A number in [low, high) from the level's generator.
float randomBetween(World& world, float low, float high);
} // namespace enemies

struct LevelRandom : Behaviour {
    int seed = static_cast<int>(enemies::kDefaultSeed);

    void Awake();

    static void describe(Describe<LevelRandom>& d) { d.fields<&LevelRandom::seed>(); }
};

} // namespace gs
