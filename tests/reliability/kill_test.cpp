// The real game killed with SIGKILL at random frames while it writes progress: every write it
// acknowledged (a flushed frame on its output) is in the store afterwards, the frame it was
// killed in is there whole or not at all, and the file passes SQLite's integrity check. Each
// run goes on from the store the last one left, so opening after a kill is proved too.
#include "progress_report.h"
#include "services/temp_dir.h"
#include "sim_process.h"
#include "writer_scenario.h"

#include <gtest/gtest.h>
#include <random>

namespace gs::test {
namespace {

constexpr int kCycles = 40;       // frames of writes in one run, about 44 frames in all
constexpr int kRunsPerShard = 50; // shards run side by side as separate tests

// One run: starts the game, kills it once frame `killAfter` is acknowledged (or lets it end),
// and returns what it reported.
ProgressReport runAndKill(const TempDir& dir, int run, long killAfter) {
    const auto scenario = dir / "writer.json";
    writeFile(scenario, writerScenario(run, kCycles).dump());
    SimProcess sim({"--scenario", scenario.string(), "--store", (dir / "progress.db").string()},
                   dir / "stderr.txt");
    ProgressReport report;
    bool killed = false;
    while (auto line = sim.line()) {
        report.read(*line);
        if (!killed && report.lastFlushedFrame >= killAfter) {
            sim.kill(SIGKILL); // the game is already in a later frame; lines sent before stay
            killed = true;
        }
    }
    sim.wait();
    return report;
}

class KilledGame : public ::testing::TestWithParam<int> {};

TEST_P(KilledGame, KeepsEveryAcknowledgedWriteAndASoundStore) {
    const int shard = GetParam();
    TempDir dir;
    std::mt19937 rng(static_cast<unsigned>(7919 * shard + 1));
    StoreRows before;
    long acknowledgedFrames = 0;
    for (int i = 0; i < kRunsPerShard; ++i) {
        const int run = shard * kRunsPerShard + i;
        const long killAfter = std::uniform_int_distribution<long>(1, kCycles + 8)(rng);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after frame " +
                     std::to_string(killAfter));
        const ProgressReport report = runAndKill(dir, run, killAfter);
        acknowledgedFrames += report.lastFlushedFrame;

        ASSERT_EQ(integrityCheck(dir / "progress.db"), "ok");
        const StoreRows after = storeRows(dir / "progress.db");
        const StoreRows acknowledged = merged(before, report.acknowledged);
        // The frame the kill came in is on disk whole when it was flushed before the kill.
        if (after != acknowledged) {
            ASSERT_EQ(after, merged(acknowledged, report.pending))
                << "the store is neither the acknowledged writes nor them and the last frame";
        }
        ASSERT_EQ(report.framesNotFlushed, 0) << readFile(dir / "stderr.txt");
        before = after;
    }
    EXPECT_GT(acknowledgedFrames, kRunsPerShard) << "the runs were killed before they wrote";
    EXPECT_EQ(before.at("Counter").get<int>() / 100000, (shard + 1) * kRunsPerShard - 1)
        << "the last run's counter is on disk";
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledGame, ::testing::Range(0, 4));

} // namespace
} // namespace gs::test
