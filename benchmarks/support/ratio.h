#pragma once
// Ratios between a benchmark and its baseline measured in the same run.
// GS_BENCH_RATIO("what", "BM_Figure", "BM_Baseline", 2.0) prints figure / baseline after the
// run and marks it OVER when it exceeds the bound; a bound of 0 prints the figure only.
// GS_BENCH_PER_ITEM_RATIO("what", "BM_Figure", "BM_Baseline", "BM_Empty", 1.5) compares the
// cost per item: each of figure and baseline minus the empty run, divided by the "items"
// counter the benchmark sets. It shows whether cost grows faster than the number of items.

namespace gs::bench {

struct Ratio {
    const char* label;
    const char* figure;
    const char* baseline;
    double bound;
    const char* empty = nullptr; // set for a per-item ratio
    // Set for a ratio of two counters of the one benchmark `figure` (`baseline` unused).
    const char* counter = nullptr;
    const char* baselineCounter = nullptr;
};

int registerRatio(const Ratio& ratio);

// A figure reported as a share of a phone's frame: its time per iteration, scaled by how much
// slower a phone core is taken to be, over the frame budget. Printed, never a bound: machines
// here are shared, so an absolute time is a figure to report.
struct Budget {
    const char* label;
    const char* figure;
    double phoneSlowdown; // a phone core taken as this many times slower than one core here
    double frameSeconds;  // the frame budget
    double goal;          // the share aimed at
};

int registerBudget(const Budget& budget);

} // namespace gs::bench

#define GS_BENCH_CONCAT2(a, b) a##b
#define GS_BENCH_CONCAT(a, b) GS_BENCH_CONCAT2(a, b)
#define GS_BENCH_RATIO(label, figure, baseline, bound)                                             \
    [[maybe_unused]] static const int GS_BENCH_CONCAT(gs_bench_ratio_, __LINE__) =                 \
        ::gs::bench::registerRatio({label, figure, baseline, bound})
#define GS_BENCH_PER_ITEM_RATIO(label, figure, baseline, empty, bound)                             \
    [[maybe_unused]] static const int GS_BENCH_CONCAT(gs_bench_ratio_, __LINE__) =                 \
        ::gs::bench::registerRatio({label, figure, baseline, bound, empty})
// GS_BENCH_COUNTER_RATIO("what", "BM_Figure", "peak_10min", "peak_1min", 1.05) compares two
// counters the one benchmark sets (memory, counts: figures that are not times).
#define GS_BENCH_COUNTER_RATIO(label, figure, counter, baselineCounter, bound)                     \
    [[maybe_unused]] static const int GS_BENCH_CONCAT(gs_bench_ratio_, __LINE__) =                 \
        ::gs::bench::registerRatio({label, figure, "", bound, nullptr, counter, baselineCounter})
#define GS_BENCH_PHONE_BUDGET(label, figure, goal)                                                 \
    [[maybe_unused]] static const int GS_BENCH_CONCAT(gs_bench_budget_, __LINE__) =                \
        ::gs::bench::registerBudget({label, figure, 4.0, 1.0 / 60.0, goal})
