#pragma once
// Runs a scenario file headless and checks a content folder.

#include <filesystem>
#include <functional>
#include <iosfwd>

namespace gs {

class Application;

struct RunnerOptions {
    bool verbose = false;           // echo every log line
    std::filesystem::path settings; // replaces the content's settings.json
    // Set: the progress store is this SQLite file instead of memory, and every frame's flush
    // is reported on the run's output (app/core/acknowledged_store.h).
    std::filesystem::path store;
};

// Runs the scenario; prints failures and the closing "N passed, N failed" line to `out`.
// Returns the process exit status: 0 when every expectation held and every step ran.
int runScenario(const std::filesystem::path& file, const RunnerOptions& options, std::ostream& out);

// What a front end adds to a run (the window shows it): `beforeStart` gets the application
// before its first scene starts, `afterSteps` once the steps are over, failed or not, while the
// application still exists. An exception from either fails the run with its message.
// `restarting` gets the application a `restart-application` step is about to shut down;
// `beforeStart` then gets the new one. A front end with `beforeStart` and no `restarting`
// cannot restart.
struct ScenarioHooks {
    std::function<void(Application&)> beforeStart;
    std::function<void(Application&)> afterSteps;
    std::function<void(Application&)> restarting;
};
int runScenario(const std::filesystem::path& file, const RunnerOptions& options, std::ostream& out,
                const ScenarioHooks& hooks);

// Builds every scene of the scene list and every template file; prints each problem with
// its file, object path, component and field. Returns 0 when there are none.
int checkContent(const std::filesystem::path& dir, std::ostream& out);

} // namespace gs
