// Peak memory of the shipped game over time: the busiest level played for ten minutes of game
// time against one minute, and the level scene loaded a hundred times against once. Peak
// resident memory is read from the kernel, whose peak mark is reset before each measure, so the
// two figures of a run share everything made before it.

#include "platform/application.h"
#include "platform/world.h"
#include "support/ratio.h"
#include "support/shipped_level.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace gs::bench {
namespace {

// The process's peak resident memory in bytes since the last reset (VmHWM).
double peakBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return -1;
}

// Starts the peak mark again from the current resident memory.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

constexpr int kFramesPerMinute = 60 * 60;

void BM_MemoryOverGameTime(benchmark::State& state) {
    for (auto _ : state) {
        ShippedLevel s = ShippedLevel::open(busiestLevel(), 1);
        resetPeak();
        for (int i = 0; i < kFramesPerMinute; ++i)
            s.frame();
        state.counters["peak_1min_MB"] = peakBytes() / 1e6;
        for (int i = 0; i < 9 * kFramesPerMinute; ++i)
            s.frame();
        state.counters["peak_10min_MB"] = peakBytes() / 1e6;
    }
}

void BM_MemoryOverReloads(benchmark::State& state) {
    for (auto _ : state) {
        ShippedLevel s = ShippedLevel::open(busiestLevel(), 1);
        resetPeak();
        // A load replaces the robot, so these frames do not go through s.frame().
        s.app->world().loadScene("Level");
        s.app->frame(1.0 / 60);
        state.counters["peak_1_MB"] = peakBytes() / 1e6;
        for (int i = 1; i < 100; ++i) {
            s.app->world().loadScene("Level");
            s.app->frame(1.0 / 60);
        }
        state.counters["peak_100_MB"] = peakBytes() / 1e6;
    }
}

BENCHMARK(BM_MemoryOverGameTime)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MemoryOverReloads)->Unit(benchmark::kSecond)->Iterations(1);

GS_BENCH_COUNTER_RATIO("peak memory, 10 min / 1 min of play", "BM_MemoryOverGameTime/iterations:1",
                       "peak_10min_MB", "peak_1min_MB", 1.05);
GS_BENCH_COUNTER_RATIO("peak memory, 100 level loads / 1", "BM_MemoryOverReloads/iterations:1",
                       "peak_100_MB", "peak_1_MB", 1.05);

} // namespace
} // namespace gs::bench
