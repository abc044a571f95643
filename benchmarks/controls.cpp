// How the vehicles read the player's controls in a physics step:
// - 1,000 cars driving on one held key for a frame of exactly one fixed step, through the
//   world's frame, against the same arcade motion done by hand on plain structs that are
//   handed one throttle value;
// - 1,000 reads of the world's controls as a vehicle makes them (finding the Input, then the
//   value) against 1,000 reads of a plain Controls struct.

#include "platform/application.h"
#include "platform/input.h"
#include "platform/vehicle_controller.h"
#include "services/memory_prefs.h"
#include "support/ratio.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace gs {
namespace {

constexpr int kCars = 1000;
constexpr double kStep = 0.02; // one fixed step per frame

std::unique_ptr<Application> makeApp() {
    ApplicationConfig config;
    config.prefs = std::make_unique<MemoryPrefs>();
    return std::make_unique<Application>(std::move(config));
}

void BM_ThousandCarsFrame(benchmark::State& state) {
    auto app = makeApp();
    World& world = app->world();
    for (int i = 0; i < kCars; ++i) {
        GameObject& car = world.createObject("Car");
        car.transform().setPosition({static_cast<float>(i % 40) * 4, 0.5f, 0});
        car.addComponent<CarController>().maxSpeed = 1e9f; // never capped: every step works
    }
    Input::of(world).pressKey(Key::W);
    app->frame(kStep);
    for (auto _ : state)
        app->frame(kStep);
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_ThousandCarsFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same per-car motion (speed, yaw, position) on plain values.
struct PlainCar {
    float speed = 0, yaw = 0;
    Vec3 position;
};

void BM_ThousandPlainCars(benchmark::State& state) {
    std::vector<PlainCar> cars(kCars);
    const float dt = static_cast<float>(kStep);
    float throttle = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(throttle);
        for (PlainCar& c : cars) {
            c.speed = std::min(c.speed + 8 * throttle * dt, 1e9f);
            float r = c.yaw * 3.14159265f / 180;
            c.position = c.position + Vec3{std::sin(r), 0, std::cos(r)} * (c.speed * dt);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_ThousandPlainCars)->Unit(benchmark::kMicrosecond);

// Throttle, brake and steering as a vehicle reads them, summed so none is optimised away.
float pedals(const Controls& c) {
    return c.throttle + c.brake + c.steer;
}

void BM_ThousandControlsReads(benchmark::State& state) {
    auto app = makeApp();
    World& world = app->world();
    Input::of(world).pressKey(Key::W);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kCars; ++i) {
            benchmark::DoNotOptimize(world);
            sum += pedals(Input::of(world).controls());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_ThousandControlsReads);

void BM_ThousandPlainReads(benchmark::State& state) {
    Controls plain;
    plain.throttle = 1;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kCars; ++i) {
            benchmark::DoNotOptimize(plain);
            sum += pedals(plain);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_ThousandPlainReads);

} // namespace
} // namespace gs

GS_BENCH_RATIO("1,000 cars, one physics step", "BM_ThousandCarsFrame", "BM_ThousandPlainCars", 0);
GS_BENCH_RATIO("1,000 controls reads", "BM_ThousandControlsReads", "BM_ThousandPlainReads", 0);
