// The cost of live projectiles in a frame: one frame (fixed steps, updates, late pass) of a
// world with 200 steered projectiles (rigid body, trigger sphere, per-frame mover pushing
// along a marker) against the same world with none, and against the same 200 bodies without
// their movers, moving at a steady speed (what the steering itself costs).

#include "combat/projectile_movers.h"
#include "platform/application.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "services/memory_prefs.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace gs {
namespace {

constexpr int kProjectiles = 200;
constexpr double kFrame = 1.0 / 60;

std::unique_ptr<Application> makeWorld(int projectiles, bool steered = true) {
    ApplicationConfig config;
    config.prefs = std::make_unique<MemoryPrefs>();
    auto app = std::make_unique<Application>(std::move(config));
    World& w = app->world();
    GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    w.createObject("Marker").setTag("tank_direction_player");
    for (int i = 0; i < projectiles; ++i) {
        GameObject& o = w.createObject("Projectile");
        o.transform().setPosition({(i % 20) * 2.0f - 20, 1, (i / 20) * 2.0f - 10});
        auto& body = o.addComponent<Rigidbody>();
        body.useGravity = false;
        if (steered) {
            body.drag = 10; // a steady speed, so the run measures the same frame throughout
        } else {
            body.velocity = {0, 0, 1}; // awake and moving, as a steered one is
        }
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.2f;
        if (steered) o.addComponent<Tank_Move_Ball_Player>();
    }
    app->frame(kFrame); // the bodies join the physics world
    return app;
}

void frames(benchmark::State& state, int projectiles, bool steered = true) {
    auto app = makeWorld(projectiles, steered);
    for (auto _ : state)
        app->frame(kFrame);
}

void BM_FrameWith200Projectiles(benchmark::State& state) {
    frames(state, kProjectiles);
}
BENCHMARK(BM_FrameWith200Projectiles)->Unit(benchmark::kMicrosecond);

void BM_FrameWithNoProjectiles(benchmark::State& state) {
    frames(state, 0);
}
BENCHMARK(BM_FrameWithNoProjectiles)->Unit(benchmark::kMicrosecond);

void BM_FrameWith200UnsteeredBodies(benchmark::State& state) {
    frames(state, kProjectiles, false);
}
BENCHMARK(BM_FrameWith200UnsteeredBodies)->Unit(benchmark::kMicrosecond);

GS_BENCH_RATIO("frame with 200 projectiles / same world without", "BM_FrameWith200Projectiles",
               "BM_FrameWithNoProjectiles", 0);
GS_BENCH_RATIO("frame with 200 projectiles / the same bodies unsteered",
               "BM_FrameWith200Projectiles", "BM_FrameWith200UnsteeredBodies", 0);

} // namespace
} // namespace gs
