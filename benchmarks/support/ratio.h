#pragma once
// Ratios between a benchmark and its baseline measured in the same run.
// GS_BENCH_RATIO("what", "BM_Figure", "BM_Baseline", 2.0) prints figure / baseline after the
// run and marks it OVER when it exceeds the bound; a bound of 0 prints the figure only.

namespace gs::bench {

struct Ratio {
    const char* label;
    const char* figure;
    const char* baseline;
    double bound;
};

int registerRatio(const Ratio& ratio);

} // namespace gs::bench

#define GS_BENCH_CONCAT2(a, b) a##b
#define GS_BENCH_CONCAT(a, b) GS_BENCH_CONCAT2(a, b)
#define GS_BENCH_RATIO(label, figure, baseline, bound)                                             \
    [[maybe_unused]] static const int GS_BENCH_CONCAT(gs_bench_ratio_, __LINE__) =                 \
        ::gs::bench::registerRatio({label, figure, baseline, bound})
