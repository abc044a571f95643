// gearshift-sim: plays scenarios headless and checks content folders.
//
//   gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE] [--store FILE]
//   gearshift-sim --check DIR
//   gearshift-sim --replay FILE [--content DIR]
//   gearshift-sim --autoplay LEVELS [--robot N] [--limit SECONDS] [--content DIR]
//                 [--record FILE]
//   gearshift-sim --help
//
// Exit status: 0 when every expectation held (or the content is sound), 2 for a bad command
// line, another non-zero status otherwise.

#include "app/core/autoplay.h"
#include "app/core/replay.h"
#include "app/core/scenario_runner.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: gearshift-sim --scenario FILE [--verbose] [--data-dir DIR] [--settings FILE]\n"
    "                     [--store FILE]\n"
    "       gearshift-sim --check DIR\n"
    "       gearshift-sim --replay FILE [--content DIR]\n"
    "       gearshift-sim --autoplay LEVELS [--robot N] [--limit SECONDS] [--content DIR]\n"
    "       gearshift-sim --help\n";

const char* const kHelp =
    "gearshift-sim: plays a scenario headless at a fixed frame time and checks what happened,\n"
    "or checks a content folder.\n"
    "\n"
    "  --scenario FILE   the scenario to play (docs/scenarios.md describes the format)\n"
    "  --verbose         print every log line of the run, not only problems (with\n"
    "                    --autoplay: a line a second on what the bot goes for)\n"
    "  --settings FILE   settings file (default: the content's settings.json)\n"
    "  --data-dir DIR    accepted for ./play; scenarios keep their progress store in memory\n"
    "  --store FILE      with --scenario: keep the progress in this SQLite file and print a\n"
    "                    line per frame as its writes are flushed (app/core/acknowledged_store.h)\n"
    "  --check DIR       load every scene and template of a content folder and report faults\n"
    "  --replay FILE     play a recording (gearshift --record) at its fixed step and compare\n"
    "                    the state it ends in with the recorded one\n"
    "  --autoplay LEVELS let the bot play levels (\"all\", \"7\", \"1,5,10-12\") and print\n"
    "                    each result, time and stars; fails when a level is not won\n"
    "  --robot N         with --autoplay: the robot played, 0 to 3 (default 0)\n"
    "  --limit SECONDS   with --autoplay: game time a level may take (default 240)\n"
    "  --record FILE     with --autoplay of one level: record the bot's run for --replay\n"
    "  --content DIR     with --replay and --autoplay: content folder (default: content)\n"
    "  -h, --help        print this help and exit\n";

// Returns the exit status, so main can report a bad command line and end in one statement.
int usage(const std::string& problem) {
    std::cerr << "gearshift-sim: " << problem << "\n" << kUsage;
    return 2;
}

// A whole number in [low, high], the whole text.
bool wholeNumber(const std::string& text, int low, int high, int& out) {
    // At most nine digits reach std::stoi, so the largest value it sees is 999999999, which fits a
    // 32-bit int and cannot make it throw. Signs and spaces are not digits, so "-1", "+5" and " 7"
    // are refused, as is an empty text.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // out is written before the range test, so on false it may hold a number outside the range;
    // callers must look at the result first.
    out = std::stoi(text);
    return out >= low && out <= high;
}

// "all", or numbers and ranges of level numbers 1 .. 40 separated by commas.
bool parseLevels(const std::string& text, std::vector<int>& levels) {
    // Numbers are appended to levels without clearing it, so giving --autoplay twice plays both
    // lists. On false it may already hold the parts before the bad one.
    if (text == "all") {
        for (int n = 1; n <= 40; ++n)
            levels.push_back(n);
        return true;
    }
    std::size_t start = 0;
    // The test is <= so that a comma at the end gets one more turn: for "1," start becomes 2, the
    // size of the text, the part is empty and wholeNumber refuses it. With < the text would pass
    // as "1".
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Only the first dash splits. "10-12" gives 10 and 12; "5-" leaves an empty end and
        // "1-2-3" the end "2-3", both refused by wholeNumber. "12-10" fails on last < first.
        std::size_t dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!wholeNumber(part, 1, 40, first)) return false;
            last = first;
        } else if (!wholeNumber(part.substr(0, dash), 1, 40, first) ||
                   !wholeNumber(part.substr(dash + 1), 1, 40, last) || last < first) {
            return false;
        }
        // Order and duplicates stay as given: "3,1-3" appends 3, 1, 2, 3.
        for (int n = first; n <= last; ++n)
            levels.push_back(n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !levels.empty();
}

} // namespace

// Reads the whole command line before it runs a mode, so a bad option at the end still stops
// everything with status 2.
int main(int argc, char** argv) {
    std::filesystem::path scenario, check, replay, content = "content";
    std::vector<int> levels;
    gs::AutoplayOptions autoplay;
    gs::RunnerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps i onto the value, so the loop does not read it again as an option. A missing or
        // empty value gives nullptr and leaves i alone. The next word is taken whatever it looks
        // like: after --scenario, "--verbose" is a file name.
        auto value = [&]() -> const char* {
            return i + 1 < argc && *argv[i + 1] ? argv[++i] : nullptr;
        };
        // Ends at once with 0, though a bad option before it has already ended the run with 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp << "\n" << kUsage;
            return 0;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--scenario" || arg == "--check" || arg == "--settings" ||
                   arg == "--data-dir" || arg == "--replay" || arg == "--content" ||
                   arg == "--autoplay" || arg == "--robot" || arg == "--limit" ||
                   arg == "--record" || arg == "--store") {
            const char* v = value();
            if (!v) return usage(arg + " needs a value");
            if (arg == "--scenario") scenario = v;
            if (arg == "--check") check = v;
            if (arg == "--settings") options.settings = v;
            if (arg == "--store") options.store = v;
            if (arg == "--replay") replay = v;
            if (arg == "--content") content = v;
            if (arg == "--record") autoplay.record = v;
            if (arg == "--autoplay" && !parseLevels(v, levels))
                return usage("--autoplay " + std::string(v) +
                             ": expected all, or level numbers 1 to 40 like 1,5,10-12");
            if (arg == "--robot" && !wholeNumber(v, 0, 3, autoplay.robot))
                return usage("--robot " + std::string(v) + ": expected 0 to 3");
            // Parsed into a local, so limitSeconds changes only once the value has passed the
            // range test.
            int limit = 0;
            if (arg == "--limit") {
                if (!wholeNumber(v, 1, 3600, limit))
                    return usage("--limit " + std::string(v) + ": expected 1 to 3600 seconds");
                autoplay.limitSeconds = limit;
            }
        } else {
            return usage("unknown option " + arg);
        }
    }
    // When several modes are given, the first of these tests wins: check, replay, autoplay, then
    // scenario.
    if (!check.empty()) return gs::checkContent(check, std::cout);
    if (!replay.empty()) return gs::runReplay(replay, content, std::cout);
    if (options.verbose) autoplay.trace = &std::cout;
    // Without --autoplay the list is empty, so --record alone or with --scenario is refused here
    // too. "3,3" counts as two levels.
    if (!autoplay.record.empty() && levels.size() != 1)
        return usage("--record goes with --autoplay of one level");
    if (!levels.empty()) return gs::runAutoplay(content, levels, autoplay, std::cout);
    if (!scenario.empty()) return gs::runScenario(scenario, options, std::cout);
    return usage("--scenario FILE, --check DIR, --replay FILE or --autoplay LEVELS is needed");
}
