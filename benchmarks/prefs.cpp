// The progress store's costs beside the simplest stand-ins: reads from memory against a plain
// hash map, and a frame of many writes against a frame of one.
#include "platform/log.h"
#include "services/sqlite_prefs.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kReads = 1000;

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back("Level" + std::to_string(i));
    return out;
}

// A store in a fresh folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "gs-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        prefs_ = gs::SqlitePrefs::open(dir_ / "progress.db", log_);
    }
    ~BenchStore() {
        prefs_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    gs::SqlitePrefs& prefs() { return *prefs_; }

private:
    fs::path dir_;
    gs::Logger log_;
    std::unique_ptr<gs::SqlitePrefs> prefs_;
};

void BM_MapReads(benchmark::State& state) {
    const auto names = keys(kReads);
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kReads; ++i)
        map[names[i]] = i;
    for (auto _ : state) {
        long sum = 0;
        for (const auto& k : names) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MapReads);

void BM_StoreReads(benchmark::State& state) {
    const auto names = keys(kReads);
    BenchStore store;
    for (int i = 0; i < kReads; ++i)
        store.prefs().setInt(names[i], i);
    store.prefs().flush();
    const gs::Prefs& prefs = store.prefs();
    for (auto _ : state) {
        long sum = 0;
        for (const auto& k : names)
            sum += prefs.getInt(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StoreReads);

// One frame: `writes` keys changed, then the end-of-frame flush. Run longer than the default:
// the time of a synced commit varies with the disk's other traffic.
void frameOfWrites(benchmark::State& state, int writes) {
    const auto names = keys(writes);
    BenchStore store;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& k : names)
            store.prefs().setInt(k, frame);
        store.prefs().flush();
    }
}

void BM_FrameOneWrite(benchmark::State& state) {
    frameOfWrites(state, 1);
}
BENCHMARK(BM_FrameOneWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_FrameEightyWrites(benchmark::State& state) {
    frameOfWrites(state, 80);
}
BENCHMARK(BM_FrameEightyWrites)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

GS_BENCH_RATIO("1000 store reads / 1000 hash-map reads", "BM_StoreReads", "BM_MapReads", 3.0);
GS_BENCH_RATIO("frame of 80 writes + flush / frame of 1 write + flush",
               "BM_FrameEightyWrites/min_time:1.000", "BM_FrameOneWrite/min_time:1.000", 2.0);

} // namespace
