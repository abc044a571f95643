// gearshift: the game in a window. See app/window/launch_options.h for the options (--help
// lists them). Exit status: 0 after a normal end, 1 when the game cannot start (bad settings,
// data folder, content), 2 for bad options, 3 when there is no display to open a window on.

#include "app/core/replay.h"
#include "app/window/game_window.h"
#include "app/window/launch_options.h"
#include "app/window/real_services.h"
#include "app/window/screenshot_run.h"
#include "platform/application.h"

#include <SDL.h>
#include <iostream>
#include <memory>
#include <span>

namespace {

int play(const gs::LaunchOptions& options) {
    auto log = std::make_shared<gs::Logger>();
    log->addSink(std::make_shared<gs::StderrSink>(options.verbose));
    gs::RealServices services = gs::makeRealServices(options, log);
    gs::Application app(std::move(services.config));
    gs::addServiceHooks(app, services);

    gs::GameWindowOptions wo;
    wo.window.width = options.width;
    wo.window.height = options.height;
    wo.window.fullscreen = options.fullscreen;
    wo.requireDisplay = true;
    wo.sceneFade = true;
    std::unique_ptr<gs::Recorder> recorder;
    if (!options.record.empty()) {
        wo.fixedStep = gs::Recorder::kStep;
        recorder = std::make_unique<gs::Recorder>(app, options.record, app.seed());
    }
    std::string error;
    auto window = gs::GameWindow::open(wo, error);
    if (!window) {
        std::cerr << "gearshift: no display to open the game window on: " << error << "\n";
        return gs::kExitNoDisplay;
    }
    struct Detach {
        gs::GameWindow& w;
        ~Detach() { w.detach(); }
    } detach{*window};
    window->setOverlayShown(options.overlay);
    window->showAds(services.ads);
    window->attach(app);
    if (recorder) window->setBeforeWorldFrame([&] { recorder->beforeFrame(); });
    app.start(options.scene);
    window->run();
    if (recorder) {
        recorder->finish();
        std::cout << "gearshift: the run is recorded in " << options.record.string() << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = gs::parseLaunchOptions(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), error);
    if (!options) {
        std::cerr << "gearshift: " << error << "\n" << gs::launchUsage();
        return gs::kExitUsage;
    }
    if (options->help) {
        std::cout << gs::launchHelp();
        return 0;
    }
    // Video stays started until the process ends: the display connection and the GL driver
    // SDL loaded are not torn down between windows, and the driver's memory stays its own.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    try {
        if (!options->screenshot.empty()) return gs::runScreenshot(*options, std::cout, std::cerr);
        return play(*options);
    } catch (const std::exception& e) {
        std::cerr << "gearshift: " << e.what() << "\n";
        return gs::kExitFailure;
    }
}
