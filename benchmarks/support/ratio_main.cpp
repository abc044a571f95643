#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace gs::bench {
namespace {

std::vector<Ratio>& ratios() {
    static std::vector<Ratio> all;
    return all;
}

// Keeps the time per iteration of every run while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& seconds() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int registerRatio(const Ratio& ratio) {
    ratios().push_back(ratio);
    return 0;
}

} // namespace gs::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gs::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int over = 0;
    for (const auto& r : gs::bench::ratios()) {
        auto f = reporter.seconds().find(r.figure);
        auto b = reporter.seconds().find(r.baseline);
        if (f == reporter.seconds().end() || b == reporter.seconds().end() || b->second <= 0) {
            std::printf("ratio %-50s not measured\n", r.label);
            continue;
        }
        double ratio = f->second / b->second;
        if (r.bound > 0) {
            bool ok = ratio <= r.bound;
            over += ok ? 0 : 1;
            std::printf("ratio %-50s %6.2f (bound %.1f) %s\n", r.label, ratio, r.bound,
                        ok ? "ok" : "OVER");
        } else {
            std::printf("ratio %-50s %6.2f (figure only)\n", r.label, ratio);
        }
    }
    return over == 0 ? 0 : 1;
}
