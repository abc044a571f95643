// gearshift-sim: plays scenarios headless and checks content folders.
//
//   gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE] [--store FILE]
//   gearshift-sim --check DIR
//
// --store keeps the scenario's progress in that SQLite file and reports every frame's flush
// on standard output (app/core/acknowledged_store.h).

#include "app/core/scenario_runner.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr
        << "usage: gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE]\n"
           "                     [--store FILE]\n"
           "       gearshift-sim --check DIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path scenario, check;
    gs::RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--scenario") {
            const char* v = value();
            if (!v) return usage();
            scenario = v;
        } else if (arg == "--check") {
            const char* v = value();
            if (!v) return usage();
            check = v;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--settings") {
            const char* v = value();
            if (!v) return usage();
            options.settings = v;
        } else if (arg == "--store") {
            const char* v = value();
            if (!v) return usage();
            options.store = v;
        } else if (arg == "--data-dir") {
            if (!value()) return usage(); // scenarios keep their progress store in memory
        } else {
            std::cerr << "gearshift-sim: unknown option " << arg << "\n";
            return usage();
        }
    }
    if (!check.empty()) return gs::checkContent(check, std::cout);
    if (!scenario.empty()) return gs::runScenario(scenario, options, std::cout);
    return usage();
}
