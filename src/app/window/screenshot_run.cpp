/*
 * Renders a given number of frames in a window without sound or vsync and writes the last one as a
 * PNG. Once the window is open, either the scenario runner supplies the application and calls back
 * through hooks, or an application is built here from the launch options. On both paths the
 * application is attached to the window before frames are drawn and detached before it goes away.
 * On the path without a scenario, exceptions become a message and a failure status.
 */
#include "app/window/screenshot_run.h"

#include "app/core/scenario_runner.h"
#include "app/window/game_window.h"
#include "app/window/real_services.h"
#include "platform/application.h"
#include "render/screenshot.h"
#include "runtime/content.h"
#include "services/curl_http.h"
#include "services/fake_http.h"
#include "services/memory_prefs.h"
#include "services/stb_pictures.h"

#include <optional>
#include <ostream>

namespace gs {
namespace {

constexpr double kFrameTime = 1.0 / 60;

// Hands the application back to the window before the application goes, also when a frame
// throws.
struct Attachment {
    GameWindow& window;
    Attachment(GameWindow& w, Application& app) : window(w) { window.attach(app); }
    ~Attachment() { window.detach(); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
};

// Runs the frames of the attached application and writes the picture; throws with the
// reason when it cannot be written.
void shoot(GameWindow& window, const LaunchOptions& options) {
    render::Image picture;
    // With 3 frames, the rounds for i = 0 and 1 pass null and only i = 2 fills the picture; the
    // earlier frames just move the world on.
    for (int i = 0; i < options.frames; ++i)
        window.frame(kFrameTime, i + 1 == options.frames ? &picture : nullptr);
    std::string error;
    if (!render::writePng(options.screenshot.string(), picture, error))
        throw std::runtime_error(error);
}

} // namespace

int runScreenshot(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    GameWindowOptions wo;
    wo.window.width = options.width;
    wo.window.height = options.height;
    wo.window.resizable = false;
    wo.window.vsync = false;
    wo.window.title = "Gearshift screenshot";
    wo.sound = false;
    std::string error;
    auto window = GameWindow::open(wo, error);
    if (!window) {
        err << "gearshift: no display to render on: " << error << "\n";
        return kExitNoDisplay;
    }
    window->setOverlayShown(options.overlay);

    if (!options.scenario.empty()) {
        RunnerOptions ro;
        ro.verbose = options.verbose;
        ro.settings = options.settings;
        ScenarioHooks hooks;
        // Declared outside the hooks, which capture it by reference, so that one attachment
        // carries over from beforeStart to afterSteps.
        std::optional<Attachment> attached;
        // The scenario's steps run at the window's screen size, as a player's taps would.
        hooks.beforeStart = [&](Application& app) { attached.emplace(*window, app); };
        hooks.restarting = [&](Application&) { attached.reset(); };
        hooks.afterSteps = [&](Application&) {
            if (!attached) return;
            // Detaches when the hook ends, even if shoot() throws. Otherwise the attachment would
            // last until this function returns, when the runner's application may already be gone.
            struct Release {
                std::optional<Attachment>& a;
                ~Release() { a.reset(); }
            } release{attached};
            shoot(*window, options);
        };
        int status = runScenario(options.scenario, ro, out, hooks);
        // A scenario that fails passes its own status on, without the line that reports a written
        // picture.
        if (status == 0) out << "wrote " << options.screenshot.string() << "\n";
        return status;
    }

    try {
        auto log = std::make_shared<Logger>();
        log->addSink(std::make_shared<StderrSink>(options.verbose));
        ApplicationConfig config;
        config.contentDir = options.content;
        config.settings =
            withPromoServer(loadLaunchSettings(options.content, options.settings), options);
        config.prefs = std::make_unique<MemoryPrefs>();
        // Only a development promotion server given on the command line is asked anything.
        if (options.promoServer.empty())
            config.http = std::make_unique<FakeHttp>();
        else
            config.http = std::make_unique<CurlHttp>(HttpOptions{});
        config.pictures = std::make_unique<StbPictures>(*log);
        config.log = log;
        Application app(std::move(config));
        // Must be declared after `app`: locals are destroyed in reverse order, so the window is
        // detached while the application still exists, also when start() or shoot() throws.
        Attachment attached(*window, app);
        app.start(options.scene);
        shoot(*window, options);
    } catch (const std::exception& e) {
        err << "gearshift: " << e.what() << "\n";
        return kExitFailure;
    }
    out << "wrote " << options.screenshot.string() << "\n";
    return 0;
}

} // namespace gs
