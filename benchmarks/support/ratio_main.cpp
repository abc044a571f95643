/*
 * Runs the registered benchmarks, prints them as usual, then compares their figures and turns the
 * outcome into the exit code. Static initialisers fill the ratio and budget lists before main
 * starts; the reporter gathers seconds and counters by run name while the benchmarks run, and main
 * looks up each list entry in them afterwards. A negative ratio stands for a figure that could not
 * be had. Among the comparisons, only a ratio above a positive bound makes the exit code 1;
 * unmeasured entries and budgets leave it alone.
 */
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gs::bench {
namespace {

// A function-local static is built on first use, so a static initialiser in another source file
// finds a live list whatever the initialisation order.
std::vector<Ratio>& ratios() {
    static std::vector<Ratio> all;
    return all;
}

std::vector<Budget>& budgets() {
    static std::vector<Budget> all;
    return all;
}

// Keeps the time per iteration of every run while printing as usual. With repetitions the
// median of them stands for the run: a single repetition on a shared machine says little.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Other aggregates, such as the mean or the standard deviation, would overwrite the
            // time under the same run name.
            if (run.run_type != Run::RT_Iteration && !median) continue;
            std::string name = run.run_name.str();
            // The run name carries no aggregate suffix, so repetitions and their median share one
            // key. The median overwrites earlier repetitions, and a later repetition cannot
            // replace it.
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            // The multiplier is units per second: 250 microseconds become 250 / 1e6 = 0.00025 s,
            // so runs reported in different units can be compared.
            seconds_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counterName, counter] : run.counters)
                counters_[name][counterName] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& seconds() const { return seconds_; }
    // A counter of a run, or a negative value when the run has none by that name.
    double counter(const std::string& run, const std::string& name) const {
        auto r = counters_.find(run);
        if (r == counters_.end()) return -1;
        auto c = r->second.find(name);
        return c == r->second.end() ? -1 : c->second;
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, double>> counters_;
    std::set<std::string> medians_; // runs whose figures are medians of repetitions
};

// The time per item of `name` above the empty run, or a negative value when not measured.
double perItem(const CollectingReporter& reporter, const std::string& name,
               const std::string& empty) {
    auto t = reporter.seconds().find(name);
    auto e = reporter.seconds().find(empty);
    double n = reporter.counter(name, "items");
    if (t == reporter.seconds().end() || e == reporter.seconds().end() || n <= 0) return -1;
    // With 5 ms for the run, 1 ms for the empty run and 1,000 items, this gives 4 microseconds per
    // item.
    return (t->second - e->second) / n;
}

// figure / baseline, or a negative value when either was not measured.
double ratioOf(const CollectingReporter& reporter, const Ratio& r) {
    if (r.counter) {
        double f = reporter.counter(r.figure, r.counter);
        double b = reporter.counter(r.figure, r.baselineCounter);
        return f >= 0 && b > 0 ? f / b : -1;
    }
    if (r.empty) {
        double f = perItem(reporter, r.figure, r.empty);
        double b = perItem(reporter, r.baseline, r.empty);
        // A run measured faster than the empty one has a negative cost, which also ends up as not
        // measured.
        return f >= 0 && b > 0 ? f / b : -1;
    }
    auto f = reporter.seconds().find(r.figure);
    auto b = reporter.seconds().find(r.baseline);
    if (f == reporter.seconds().end() || b == reporter.seconds().end() || b->second <= 0) return -1;
    return f->second / b->second;
}

} // namespace

int registerRatio(const Ratio& ratio) {
    // The struct is copied but its strings are not, so they must live until main has printed them;
    // literals do.
    ratios().push_back(ratio);
    return 0;
}

int registerBudget(const Budget& budget) {
    budgets().push_back(budget);
    return 0;
}

} // namespace gs::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever remains is a mistake and
    // nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gs::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int over = 0;
    for (const auto& r : gs::bench::ratios()) {
        double ratio = gs::bench::ratioOf(reporter, r);
        if (ratio < 0) {
            std::printf("ratio %-50s not measured\n", r.label);
            continue;
        }
        if (r.bound > 0) {
            bool ok = ratio <= r.bound;
            over += ok ? 0 : 1;
            std::printf("ratio %-50s %6.2f (bound %.2f) %s\n", r.label, ratio, r.bound,
                        ok ? "ok" : "OVER");
        } else {
            std::printf("ratio %-50s %6.2f (figure only)\n", r.label, ratio);
        }
    }
    for (const auto& b : gs::bench::budgets()) {
        auto t = reporter.seconds().find(b.figure);
        if (t == reporter.seconds().end()) {
            std::printf("budget %-49s not measured\n", b.label);
            continue;
        }
        // A run of 1 ms with a slowdown of 4 takes 4 ms of a 16.67 ms frame, a share of 0.24.
        double share = t->second * b.phoneSlowdown / b.frameSeconds;
        if (b.goal > 0)
            std::printf("budget %-49s %6.3f of a phone frame (%.3f ms here, goal %.2f) %s\n",
                        b.label, share, t->second * 1e3, b.goal,
                        share <= b.goal ? "ok" : "above goal");
        else
            std::printf("budget %-49s %6.3f of a phone frame (%.3f ms here)\n", b.label, share,
                        t->second * 1e3);
    }
    return over == 0 ? 0 : 1;
}
