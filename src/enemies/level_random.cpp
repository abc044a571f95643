/*
 * Keeps one generator in a world system and draws from it, so equal seeds give equal sequences
 * when the draws come in the same order.
 */
#include "enemies/level_random.h"

#include "platform/world.h"

namespace gs {

GS_COMPONENT(LevelRandom);

namespace {
class LevelRandomSystem : public WorldSystem {
public:
    std::mt19937 generator{enemies::kDefaultSeed};
    void sceneUnloading() override { generator.seed(enemies::kDefaultSeed); }
};
} // namespace

std::mt19937& enemies::levelRandom(World& world) {
    return world.ensureSystem<LevelRandomSystem>().generator;
}

float enemies::randomBetween(World& world, float low, float high) {
    // The distribution is made anew for each call, so no state lives outside the generator that a
    // reseed would miss.
    return std::uniform_real_distribution<float>(low, high)(levelRandom(world));
}

void LevelRandom::Awake() {
    enemies::levelRandom(world()).seed(static_cast<unsigned>(seed));
}

} // namespace gs
