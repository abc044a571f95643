// A frame of the busiest shipped level (logic and physics, headless) with its enemies awake,
// against the same level emptied of enemies, and with two, four and eight times its enemies;
// and the same level with hundreds of loose crates. The cost per enemy at four times should
// stay close to that of the shipped level: a cost that grows faster than the enemies means
// some pass is quadratic in them. The series also feed the cost plot of docs/performance.md.

#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/world.h"
#include "support/ratio.h"
#include "support/shipped_level.h"

#include <benchmark/benchmark.h>
#include <string>

namespace gs::bench {
namespace {

int level() {
    static const int busiest = busiestLevel();
    return busiest;
}

// Copies of each enemy: 0 empties the level, 1 is the level as shipped.
void BM_LevelEnemies(benchmark::State& state) {
    ShippedLevel s = ShippedLevel::open(level(), static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.frame();
    state.counters["items"] = static_cast<double>(s.enemies.size());
    state.SetLabel("level " + std::to_string(level()));
}
// Every size runs the same 50 s of play from the wake-up: the fight changes as it goes (the
// crowd closes in, then stands and shoots), so sizes compared over windows of different
// lengths would compare different fights.
BENCHMARK(BM_LevelEnemies)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Loose dynamic crates dropped in a grid above the level's start, with the shipped enemies.
void BM_LevelCrates(benchmark::State& state) {
    ShippedLevel s = ShippedLevel::open(level(), 1);
    World& w = s.app->world();
    Vec3 origin = s.robot->transform().position() + Vec3{0, 4, 8};
    const int crates = static_cast<int>(state.range(0));
    for (int i = 0; i < crates; ++i) {
        GameObject& crate = w.createObject("Crate");
        crate.transform().setPosition(origin + Vec3{static_cast<float>(i % 20) * 1.5f,
                                                    static_cast<float>(i / 400) * 1.5f,
                                                    static_cast<float>((i / 20) % 20) * 1.5f});
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
        crate.addComponent<MeshRenderer>();
    }
    for (int i = 0; i < 120; ++i) // settled, as crates in a level are
        s.frame();
    for (auto _ : state)
        s.frame();
    state.counters["items"] = static_cast<double>(crates);
}
BENCHMARK(BM_LevelCrates)->Arg(0)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

GS_BENCH_RATIO("busiest level frame / emptied", "BM_LevelEnemies/1/iterations:3000",
               "BM_LevelEnemies/0/iterations:3000", 0);
GS_BENCH_PER_ITEM_RATIO("per enemy at 2x / at 1x", "BM_LevelEnemies/2/iterations:3000",
                        "BM_LevelEnemies/1/iterations:3000", "BM_LevelEnemies/0/iterations:3000",
                        0);
GS_BENCH_PER_ITEM_RATIO("per enemy at 4x / at 1x", "BM_LevelEnemies/4/iterations:3000",
                        "BM_LevelEnemies/1/iterations:3000", "BM_LevelEnemies/0/iterations:3000",
                        1.5);
GS_BENCH_PER_ITEM_RATIO("per crate at 1000 / at 250", "BM_LevelCrates/1000", "BM_LevelCrates/250",
                        "BM_LevelCrates/0", 0);
GS_BENCH_PHONE_BUDGET("busiest level frame", "BM_LevelEnemies/1/iterations:3000", 0.1);
GS_BENCH_PHONE_BUDGET("busiest level frame, 4x enemies", "BM_LevelEnemies/4/iterations:3000", 0);

} // namespace
} // namespace gs::bench
