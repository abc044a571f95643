#pragma once
// Headless scenarios: a JSON file that names a content folder, progress-store values to start
// from, the first scene and a list of steps. See docs/scenarios.md for the format.
//
// Steps are looked up by their "do" name in a registry, so a facility adds its own steps next
// to its code:
//
//   GS_SCENARIO_STEP("press-key", [](ScenarioRun& run, const StepArgs& step) {
//       run.app().world().system<InputSystem>()->press(step.text("key"));
//   });

#include "platform/application.h"
#include "platform/log.h"
#include "services/fake_http.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

class GameObject;
class Component;
class RecordingUrlOpener;
class FixedReachability;
struct AdSimulation;

// One step's arguments, with typed getters that fail the step with a clear message. It notes
// the keys the step looked at, so that a key no step reads (a misspelt one) fails the step.
class StepArgs {
public:
    StepArgs(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {}
    // The whole step; every key counts as read.
    const nlohmann::json& json() const {
        allUsed_ = true;
        return j_;
    }
    bool has(const char* key) const {
        used_.insert(key);
        return j_.contains(key);
    }
    std::string text(const char* key) const;
    double number(const char* key) const;
    double number(const char* key, double fallback) const;
    // A whole number that fits an int; larger ones fail the step rather than wrap.
    int integer(const char* key) const;
    int integer(const char* key, int fallback) const;
    bool flag(const char* key) const;
    bool flag(const char* key, bool fallback) const { return has(key) ? flag(key) : fallback; }
    // [x, y, z]: three numbers.
    Vec3 vec3(const char* key) const;
    const nlohmann::json& at(const char* key) const;
    const std::string& where() const { return where_; }
    // Fails the step naming the first key of it that was never looked at ("do" aside).
    void checkAllUsed() const;

private:
    const nlohmann::json& j_;
    std::string where_;
    mutable std::set<std::string, std::less<>> used_{"do"};
    mutable bool allUsed_ = false;
};

// True for a JSON whole number that fits an int.
bool wholeNumberFits(const nlohmann::json& v);

// A step that cannot run (bad arguments, missing object): ends the scenario as failed.
// "[x, y, z]", for expectations' messages.
std::string vec3Text(Vec3 v);

class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioRun {
public:
    Application& app() { return *app_; }
    CaptureSink& log() { return *log_; }
    // The service doubles every scenario runs with.
    RecordingUrlOpener& urls() { return *urls_; }
    FixedReachability& network() { return *network_; }
    FakeHttp& http() { return *http_; }
    // How the simulated ad networks behave and what they were asked; kept across restarts.
    AdSimulation& ads() { return *ads_; }
    // A canned answer for an address; it stays served across restarts.
    void serve(std::string url, FakeAnswer answer);
    double frameTime() const { return frameTime_; }

    // A new run of the game: the application is shut down and made again on the same
    // progress store, settings, content, network state and served answers, with every
    // process-wide value back at its start and a fresh log; then `scene` (the content's first
    // scene when empty) is loaded as at the scenario's start.
    void restart(const std::string& scene);

    // Runs frames of the scenario's fixed frame time.
    void advanceFrames(int frames);
    void advanceSeconds(double seconds);

    // An expectation: counted as passed, or failed with the expected and the found value.
    void expect(bool ok, const std::string& what, const std::string& expected,
                const std::string& found);

    // Lookups that fail the step with a message naming what was missing.
    GameObject& object(const std::string& path);
    Component& component(const std::string& path, const std::string& type);
    // The T on the object the step names ("object"); fails the step naming the object and
    // `typeName` when it carries none.
    // The name a template's copies carry (its root's); fails the step when the template
    // cannot be loaded.
    std::string templateRootName(const StepArgs& step, const std::string& templateName);
    template <class T>
    T& carried(const StepArgs& step, const char* typeName) {
        GameObject& o = object(step.text("object"));
        if (T* t = o.getComponent<T>()) return *t;
        throw StepError(step.where() + ": \"" + o.path() + "\" has no " + typeName);
    }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    friend class ScenarioRunner;
    // Declared before the application, which reads and writes it until it is gone.
    std::shared_ptr<Prefs> store_;
    std::vector<std::pair<std::string, FakeAnswer>> served_;
    std::shared_ptr<AdSimulation> ads_;
    std::function<void(const std::string&)> restart_;
    std::unique_ptr<Application> app_;
    std::shared_ptr<CaptureSink> log_;
    RecordingUrlOpener* urls_ = nullptr;
    FixedReachability* network_ = nullptr;
    FakeHttp* http_ = nullptr;
    double frameTime_ = 1.0 / 60;
    int passed_ = 0, failed_ = 0;
    std::string currentStep_;
    std::vector<std::string> failures_;
};

using StepHandler = std::function<void(ScenarioRun&, const StepArgs&)>;

namespace scenario {
bool addStep(std::string name, StepHandler handler);
const StepHandler* findStep(std::string_view name);
std::vector<std::string> stepNames();
} // namespace scenario

} // namespace gs

#define GS_SCENARIO_CONCAT2(a, b) a##b
#define GS_SCENARIO_CONCAT(a, b) GS_SCENARIO_CONCAT2(a, b)
#define GS_SCENARIO_STEP(name, ...)                                                                \
    [[maybe_unused]] static const bool GS_SCENARIO_CONCAT(gs_step_registered_, __LINE__) =         \
        ::gs::scenario::addStep(name, __VA_ARGS__)
