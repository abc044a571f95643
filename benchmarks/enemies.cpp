// The cost of active enemies in a level frame (logic and physics, headless): one frame of an
// arena with cover walls and 10, 50 and 200 enemies round a robot (soldiers and monsters from
// the game's templates, all within range: seeing, chasing round the walls, striking and
// shooting) against the same arena with none; and the cost per enemy at 200 against that at
// 50, which should stay flat.

#include "platform/application.h"
#include "platform/character_health.h"
#include "platform/collider.h"
#include "platform/player_controller.h"
#include "platform/rigidbody.h"
#include "platform/world.h"
#include "services/memory_prefs.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace gs {
namespace {

constexpr double kFrame = 1.0 / 60;

std::unique_ptr<Application> makeLevel(int enemies) {
    ApplicationConfig config;
    config.prefs = std::make_unique<MemoryPrefs>();
    config.contentDir = "content"; // ./bench runs from the repository root
    auto app = std::make_unique<Application>(std::move(config));
    World& w = app->world();
    GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0, -1.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};
    for (int i = 0; i < 8; ++i) { // cover walls on a ring round the robot
        float a = static_cast<float>(i) * 0.785398f;
        GameObject& wall = w.createObject("Wall");
        wall.transform().setPosition({5 * std::cos(a), 0, 5 * std::sin(a)});
        wall.transform().setRotation(Quat::euler(0, -static_cast<float>(i) * 45, 0));
        wall.addComponent<BoxCollider>().size = {1, 3, 1.5f};
    }
    GameObject& robot = w.createObject("Robot");
    robot.setTag("Player");
    auto& pc = robot.addComponent<PlayerController>();
    pc.maxHealth = 1000000; // stays alive for the whole run
    pc.setHealth(1000000);
    auto& body = robot.addComponent<Rigidbody>();
    body.isKinematic = true;
    robot.addComponent<CapsuleCollider>();
    Template soldier = w.findTemplate("Soldier"), monster = w.findTemplate("Monster");
    // Everyone within sight and chase range: spread over rings 7 to 12 m out.
    for (int i = 0; i < enemies; ++i) {
        float a = static_cast<float>(i) * 2.39996f; // the golden angle, in radians
        float r = 7 + static_cast<float>(i % 6);
        Vec3 at{r * std::cos(a), 0, r * std::sin(a)};
        w.instantiate(i % 2 ? monster : soldier, at, Quat::identity());
    }
    for (int i = 0; i < 600; ++i) // ten seconds: everyone has closed in and the fight is steady
        app->frame(kFrame);
    return app;
}

void frames(benchmark::State& state) {
    auto app = makeLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        app->frame(kFrame);
}
BENCHMARK(frames)
    ->Name("BM_LevelFrame")
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

// Per iteration: (frame with n enemies - frame of the empty level) / n.
void perEnemy(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto full = makeLevel(n), empty = makeLevel(0);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto a = Clock::now();
        full->frame(kFrame);
        auto b = Clock::now();
        empty->frame(kFrame);
        auto c = Clock::now();
        double cost = std::chrono::duration<double>((b - a) - (c - b)).count() / n;
        state.SetIterationTime(cost > 0 ? cost : 1e-12);
    }
}
BENCHMARK(perEnemy)
    ->Name("BM_PerEnemy")
    ->Arg(50)
    ->Arg(200)
    ->Iterations(3000) // a fixed number of frame pairs: the time measured is a small difference
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

GS_BENCH_RATIO("level frame, 10 enemies / none", "BM_LevelFrame/10", "BM_LevelFrame/0", 0);
GS_BENCH_RATIO("level frame, 50 enemies / none", "BM_LevelFrame/50", "BM_LevelFrame/0", 0);
GS_BENCH_RATIO("level frame, 200 enemies / none", "BM_LevelFrame/200", "BM_LevelFrame/0", 0);
GS_BENCH_RATIO("cost per enemy at 200 / at 50", "BM_PerEnemy/200/iterations:3000/manual_time",
               "BM_PerEnemy/50/iterations:3000/manual_time", 1.5);

} // namespace
} // namespace gs
