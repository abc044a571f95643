/*
 * Plays a JSON scenario against an application built on service doubles, and separately builds a
 * folder's scenes and templates to count their problems. Control passes from parsing through setup
 * and the first scene to the steps, each finding its handler by its "do" name. One ScenarioRun is
 * shared throughout: it keeps what outlasts an application, such as the progress store, the ad
 * simulation and the tallies, while its plain pointers to the current doubles are refilled for
 * each new application. A failed expectation is recorded and the steps go on; an exception ends
 * them.
 */
#include "app/core/scenario_runner.h"

#include "app/core/scenario.h"
#include "platform/name_check.h"
#include "platform/scene_check.h"
#include "runtime/content.h"
#include "runtime/json_file.h"
#include "runtime/scene_loader.h"
#include "runtime/world_impl.h"
#include "services/fake_http.h"
#include "services/fixed_reachability.h"
#include "services/memory_prefs.h"
#include "services/recording_url_opener.h"
#include "services/settings_loader.h"
#include "services/simulated_ads.h"
#include "services/stb_pictures.h"

#include <ostream>
#include <set>
#include <type_traits>

namespace gs {

// Records a failure instead of throwing, so one run can report several. With `what` "banners on
// screen" in step 2, the line reads "FAIL step 2 (expect-ad-banners) banners on screen: expected
// 1, found 0".
void ScenarioRun::expect(bool ok, const std::string& what, const std::string& expected,
                         const std::string& found) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    failures_.push_back("FAIL " + currentStep_ + (what.empty() ? "" : " " + what) + ": expected " +
                        expected + ", found " + found);
}

namespace {
// The application's view of the run's progress store, which outlives each application so that
// a restarted run finds what the last one wrote.
class SharedStore final : public Prefs {
public:
    // ApplicationConfig wants a store of its own in a unique_ptr. This wrapper is what dies with
    // the application, while the store behind it stays with the run.
    explicit SharedStore(std::shared_ptr<Prefs> store) : store_(std::move(store)) {}
    int getInt(std::string_view key, int defaultValue) const override {
        return store_->getInt(key, defaultValue);
    }
    using Prefs::getInt;
    void setInt(std::string_view key, int value) override { store_->setInt(key, value); }
    std::string getString(std::string_view key) const override { return store_->getString(key); }
    void setString(std::string_view key, std::string_view value) override {
        store_->setString(key, value);
    }
    void flush() override { store_->flush(); }
    std::vector<Entry> entries() const override { return store_->entries(); }

private:
    std::shared_ptr<Prefs> store_;
};
} // namespace

class ScenarioRunner {
public:
    ScenarioRunner(std::filesystem::path file, const RunnerOptions& options, std::ostream& out,
                   const ScenarioHooks& hooks)
        : file_(std::move(file)), options_(options), out_(out), hooks_(hooks) {}

    // The run is local, so its last application is destroyed only on return, after the summary has
    // been printed.
    int run() {
        ScenarioRun run;
        try {
            nlohmann::json doc = readJsonFile(file_);
            // A top-level list would otherwise reach checkTopLevel, where items() would offer its
            // indices as keys.
            if (!doc.is_object())
                throw ContentError(file_.string() + ": a scenario is a JSON object");
            setUp(run, doc);
            runSteps(run, doc);
        } catch (const std::exception& e) {
            fail(run, e);
        }
        // There is no application when setup failed before building one. When only its start or a
        // step threw, it still exists and the hook gets it.
        if (run.app_ && hooks_.afterSteps) {
            // Renamed first, so that an exception from the hook is not blamed on the last step.
            run.currentStep_ = "after the steps";
            try {
                hooks_.afterSteps(*run.app_);
            } catch (const std::exception& e) {
                fail(run, e);
            }
        }
        for (const auto& f : run.failures_)
            out_ << f << "\n";
        // Passes count expectations, not steps, and an exception counts as one failure. A scenario
        // without expectations whose steps all run therefore ends with status 0.
        out_ << run.passed_ << " passed, " << run.failed_ << " failed\n";
        return run.failed_ == 0 ? 0 : 1;
    }

private:
    void fail(ScenarioRun& run, const std::exception& e) {
        ++run.failed_;
        // Step errors already start with the step they came from.
        std::string what = e.what();
        // Nothing is named yet during most of setup, so the scenario file stands in for the step.
        std::string where = run.currentStep_.empty() ? file_.string() : run.currentStep_;
        // rfind from position 0 is a prefix test. "step 3 (call): no such thing" is kept as it is
        // instead of getting its step twice.
        if (what.rfind(where + ": ", 0) == 0)
            run.failures_.push_back("FAIL " + what);
        else
            run.failures_.push_back("FAIL " + where + ": " + what);
    }

    // The text or number under a top-level key; `fallback` when the key is absent.
    template <class T>
    T topLevel(const nlohmann::json& doc, const char* key, T fallback) {
        auto it = doc.find(key);
        if (it == doc.end()) return fallback;
        constexpr bool text = std::is_same_v<T, std::string>;
        // A key that is present with null is an error, not a request for the fallback. Whole
        // numbers are fine for a double: "frameTime": 1 gives 1.0.
        if (text ? !it->is_string() : !it->is_number())
            throw StepError(file_.string() + ": \"" + key + "\" must be " +
                            (text ? "a text" : "a number"));
        return it->template get<T>();
    }

    // Strict about names, so that a misspelling such as "frametime" fails instead of silently
    // running with the default.
    void checkTopLevel(const nlohmann::json& doc) {
        static const std::set<std::string> known = {"content", "prefs", "scene", "frameTime",
                                                    "steps"};
        for (const auto& [key, value] : doc.items())
            if (!known.count(key))
                throw StepError(file_.string() + ": unknown key \"" + key +
                                "\" (known: content, "
                                "prefs, scene, frameTime, steps)");
        if (doc.contains("prefs") && !doc["prefs"].is_object())
            throw StepError(file_.string() + ": \"prefs\" must be an object of keys and values");
    }

    // The order matters: the store, settings, ads and frame time must be in place before
    // makeApplication reads them or the first scene runs.
    void setUp(ScenarioRun& run, const nlohmann::json& doc) {
        checkTopLevel(doc);
        auto base = file_.parent_path();
        std::string content = topLevel(doc, "content", std::string("content"));
        contentDir_ = std::filesystem::path(content).is_absolute() ? std::filesystem::path(content)
                                                                   : base / content;
        auto store = std::make_shared<MemoryPrefs>();
        if (doc.contains("prefs")) {
            for (auto& [key, value] : doc["prefs"].items()) {
                // The range is tested before get<int>, which would narrow a larger number without
                // complaint. 1.0 and true are not integers in JSON terms and end in the error.
                if (value.is_number_integer() && wholeNumberFits(value))
                    store->setInt(key, value.get<int>());
                else if (value.is_string())
                    store->setString(key, value.get<std::string>());
                else
                    throw StepError("prefs: \"" + key +
                                    "\" must be a whole number that fits an int, or a text");
            }
        }
        run.store_ = std::move(store);
        auto settingsFile =
            options_.settings.empty() ? contentDir_ / "settings.json" : options_.settings;
        // A content folder without settings.json simply leaves settings_ null. A path given in the
        // options goes to loadSettings without the existence test.
        if (std::filesystem::exists(settingsFile) || !options_.settings.empty())
            settings_ = std::make_shared<const Settings>(loadSettings(settingsFile));
        run.ads_ = std::make_shared<AdSimulation>();
        // Copied into the run, so set-ads can change the simulation while the loaded settings stay
        // const.
        if (settings_) run.ads_->settings = settings_->ads.simulation;
        run.frameTime_ = topLevel(doc, "frameTime", 1.0 / 60);
        // Written as a negation so that a NaN is refused too.
        if (!(run.frameTime_ > 0)) throw StepError("frameTime must be above 0");
        // Capturing both by reference is fine because the runner and the run outlive every step
        // that can call this.
        run.restart_ = [this, &run](const std::string& scene) { restart(run, scene); };
        makeApplication(run, NetworkReachability::ViaLocalArea);
        // From here an error belongs to the first scene; earlier ones are reported under the
        // file's path.
        run.currentStep_ = "start";
        startApplication(run, topLevel(doc, "scene", std::string()));
    }

    // The application on the run's store, with fresh service doubles.
    void makeApplication(ScenarioRun& run, NetworkReachability network) {
        ApplicationConfig config;
        config.contentDir = contentDir_;
        config.prefs = std::make_unique<SharedStore>(run.store_);
        config.settings = settings_;
        // Comes before the doubles that take *config.log by reference. The logger sits behind a
        // shared_ptr, so moving the config does not move it.
        config.log = std::make_shared<Logger>();
        auto urls = std::make_unique<RecordingUrlOpener>(*config.log);
        // Taken before the move empties the unique_ptr. The application owns the object, so this
        // pointer is good only as long as the application.
        run.urls_ = urls.get();
        config.urls = std::move(urls);
        auto reachability = std::make_unique<FixedReachability>(network);
        run.network_ = reachability.get();
        config.network = std::move(reachability);
        auto http = std::make_unique<FakeHttp>();
        // A new FakeHttp knows no answers, so those kept in the run are served again after a
        // restart.
        for (const auto& [url, answer] : run.served_)
            http->serve(url, answer);
        run.http_ = http.get();
        config.http = std::move(http);
        config.pictures = std::make_unique<StbPictures>(*config.log);
        // Both networks share the run's simulation, so its settings and recorded calls carry over
        // a restart.
        config.bannerAds = std::make_unique<SimulatedBannerNetwork>(run.ads_);
        config.videoAds = std::make_unique<SimulatedVideoNetwork>(run.ads_);
        // A new sink for each application: after a restart the run's log no longer holds the
        // earlier application's lines.
        run.log_ = std::make_shared<CaptureSink>();
        config.sinks.push_back(run.log_);
        if (options_.verbose) config.sinks.push_back(std::make_shared<StderrSink>(true));
        run.app_ = std::make_unique<Application>(std::move(config));
    }

    void startApplication(ScenarioRun& run, const std::string& scene) {
        if (hooks_.beforeStart) hooks_.beforeStart(*run.app_);
        run.app_->start(scene);
    }

    void restart(ScenarioRun& run, const std::string& scene) {
        // Refused before anything is torn down, so the running application is still there for
        // `afterSteps`.
        if (hooks_.beforeStart && !hooks_.restarting)
            throw StepError(run.currentStep_ + ": this front end cannot restart the application");
        if (hooks_.restarting) hooks_.restarting(*run.app_);
        // Read while the old application still owns the double, so the new one starts with the
        // same network state.
        NetworkReachability network = run.network_->state();
        // These point into the application about to go. Clearing them first leaves no dangling
        // pointer if building the next one throws.
        run.urls_ = nullptr;
        run.network_ = nullptr;
        run.http_ = nullptr;
        // The old application is gone before the new one is built, so two never use the store at
        // once.
        run.app_.reset();
        makeApplication(run, network);
        startApplication(run, scene);
    }

    void runSteps(ScenarioRun& run, const nlohmann::json& doc) {
        if (!doc.contains("steps") || !doc["steps"].is_array())
            throw StepError(file_.string() + ": needs \"steps\": a list");
        int index = 0;
        for (const auto& step : doc["steps"]) {
            ++index;
            std::string name = step.is_object() ? step.value("do", std::string()) : std::string();
            // Counted from 1 and set before the lookup, so an unknown step is already named, as in
            // "step 2 (jump)".
            run.currentStep_ = "step " + std::to_string(index) + " (" + name + ")";
            const StepHandler* handler = scenario::findStep(name);
            if (!handler) throw StepError(run.currentStep_ + ": unknown step \"" + name + "\"");
            StepArgs args(step, run.currentStep_);
            (*handler)(run, args);
            // Has to follow the handler, since a key can count as used only once the handler has
            // read it.
            args.checkAllUsed();
        }
    }

    std::filesystem::path file_;
    // Resolved once by setUp and reused for each restart.
    std::filesystem::path contentDir_;
    // Null when there is no settings file; otherwise one object shared by all applications of the
    // run.
    std::shared_ptr<const Settings> settings_;
    RunnerOptions options_;
    std::ostream& out_;
    const ScenarioHooks& hooks_;
};

int runScenario(const std::filesystem::path& file, const RunnerOptions& options,
                std::ostream& out) {
    // The temporary hooks live until this whole expression ends, which covers the run that refers
    // to them.
    return runScenario(file, options, out, ScenarioHooks{});
}

int runScenario(const std::filesystem::path& file, const RunnerOptions& options, std::ostream& out,
                const ScenarioHooks& hooks) {
    return ScenarioRunner(file, options, out, hooks).run();
}

namespace {
// The whole-scene checks: problems count, warnings are shown only.
int reportSceneChecks(const std::string& scene, GameObject& holder, std::ostream& out) {
    // The holder's children are passed as the roots, so the checks do not see the holder itself as
    // part of the scene.
    std::vector<GameObject*> roots(holder.children().begin(), holder.children().end());
    SceneCheckReport report = sceneChecks::runAll(roots);
    for (const std::string& warning : report.warnings)
        out << "warning: scene " << scene << ": " << warning << "\n";
    for (const std::string& problem : report.problems)
        out << "scene " << scene << ": " << problem << "\n";
    return static_cast<int>(report.problems.size());
}
} // namespace

// The application is built but not started. A ContentError costs one problem and the check moves
// on to the next scene or template; another exception ends it with the counts reached so far.
int checkContent(const std::filesystem::path& dir, std::ostream& out) {
    int problems = 0;
    int scenes = 0, templates = 0;
    try {
        ApplicationConfig config;
        config.contentDir = dir;
        config.prefs = std::make_unique<MemoryPrefs>();
        Application app(std::move(config));
        WorldImpl& w = worldImpl(app.world());
        for (const std::string& error : nameChecks::runAll().errors) {
            out << error << "\n";
            ++problems;
        }
        for (const std::string& scene : app.content().scenes()) {
            GameObject& holder = w.create("(checking)", nullptr);
            // Switched off before anything is built below it, so no object of the scene becomes
            // active in the hierarchy.
            holder.setActive(false);
            try {
                buildScene(w, app.content(), scene, holder);
                problems += reportSceneChecks(scene, holder, out);
            } catch (const ContentError& e) {
                out << e.what() << "\n";
                ++problems;
            }
            // Reached after a ContentError too, so a half-built scene does not stay in the world
            // beside the next.
            w.discard(holder);
            ++scenes;
        }
        auto templateDir = dir / "templates";
        // A missing folder just means no templates; directory_iterator would throw on it.
        if (std::filesystem::is_directory(templateDir)) {
            for (const auto& entry : std::filesystem::directory_iterator(templateDir)) {
                if (entry.path().extension() != ".json") continue;
                // Counted before loading, so a broken template is part of the total.
                ++templates;
                try {
                    // Templates go by file name without extension: templates/coin.json is loaded
                    // as "coin".
                    loadTemplate(w, app.content(), entry.path().stem().string());
                } catch (const ContentError& e) {
                    out << e.what() << "\n";
                    ++problems;
                }
            }
        }
    } catch (const std::exception& e) {
        out << e.what() << "\n";
        ++problems;
    }
    out << "content check: " << scenes << " scenes, " << templates << " templates, " << problems
        << (problems == 1 ? " problem\n" : " problems\n");
    return problems == 0 ? 0 : 1;
}

} // namespace gs
