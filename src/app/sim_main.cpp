// gearshift-sim: plays scenarios headless and checks content folders.
//
//   gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE]
//   gearshift-sim --check DIR
//   gearshift-sim --help
//
// Exit status: 0 when every expectation held (or the content is sound), 2 for a bad command
// line, another non-zero status otherwise.

#include "app/core/scenario_runner.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "usage: gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE]\n"
    "       gearshift-sim --check DIR\n"
    "       gearshift-sim --help\n";

const char* const kHelp =
    "gearshift-sim: plays a scenario headless at a fixed frame time and checks what happened,\n"
    "or checks a content folder.\n"
    "\n"
    "  --scenario FILE   the scenario to play (docs/scenarios.md describes the format)\n"
    "  --verbose         print every log line of the run, not only problems\n"
    "  --settings FILE   settings file (default: the content's settings.json)\n"
    "  --data-dir DIR    accepted for ./play; scenarios keep their progress store in memory\n"
    "  --check DIR       load every scene and template of a content folder and report faults\n"
    "  -h, --help        print this help and exit\n";

int usage(const std::string& problem) {
    std::cerr << "gearshift-sim: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path scenario, check;
    gs::RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            return i + 1 < argc && *argv[i + 1] ? argv[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp << "\n" << kUsage;
            return 0;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--scenario" || arg == "--check" || arg == "--settings" ||
                   arg == "--data-dir") {
            const char* v = value();
            if (!v) return usage(arg + " needs a value");
            if (arg == "--scenario") scenario = v;
            if (arg == "--check") check = v;
            if (arg == "--settings") options.settings = v;
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (!check.empty()) return gs::checkContent(check, std::cout);
    if (!scenario.empty()) return gs::runScenario(scenario, options, std::cout);
    return usage("--scenario FILE or --check DIR is needed");
}
