#pragma once
// Helpers of the window tests: the fixture content, an Application on it with the picture
// service, and a game window to show it in (under Xvfb when there is no desktop; ./test
// starts one).

#include "app/window/game_window.h"
#include "platform/application.h"
#include "platform/log.h"
#include "render/image.h"
#include "render/texture_store.h"
#include "services/memory_prefs.h"
#include "services/stb_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace gs::testing {

inline std::filesystem::path fixtureContent() {
    return std::filesystem::path(GS_SOURCE_DIR) / "tests" / "fixtures" / "window_scene";
}

// A folder of its own for one test: ctest runs the tests of a file in parallel processes.
inline std::filesystem::path testDir(const char* area) {
    auto dir = std::filesystem::path(GS_BINARY_DIR) / "test-data" / area /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct FixtureApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Application> app;

    explicit FixtureApp(std::filesystem::path content = fixtureContent()) {
        ApplicationConfig config;
        config.contentDir = std::move(content);
        config.prefs = std::make_unique<MemoryPrefs>();
        config.log = std::make_shared<Logger>();
        config.pictures = std::make_unique<StbPictures>(*config.log);
        config.sinks.push_back(log);
        app = std::make_unique<Application>(std::move(config));
    }
    World& world() { return app->world(); }
};

// A silent window of `width` x `height` pixels; null with the reason when none can be opened.
// A texture store without a GPU: every texture gets an id of its own and updates succeed.
class CountingTextures final : public render::TextureStore {
public:
    render::TextureId createTexture(const render::Image&) override { return {++next_}; }
    bool updateTexture(render::TextureId, int, int, const render::Image&) override { return true; }
    void destroyTexture(render::TextureId) override {}

private:
    std::uint32_t next_ = 0;
};

inline std::unique_ptr<GameWindow> openTestWindow(int width, int height, std::string& error,
                                                  bool sceneFade = false) {
    GameWindowOptions options;
    options.sceneFade = sceneFade;
    options.window.title = "gearshift window test";
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    options.sound = false;
    return GameWindow::open(options, error);
}

#define GS_OPEN_GAME_WINDOW(var, w, h)                                                             \
    std::string var##_error;                                                                       \
    auto var = ::gs::testing::openTestWindow(w, h, var##_error);                                   \
    if (!var) GTEST_SKIP() << "no display to open a GL window on: " << var##_error

// Attached for the scope, detached before the app goes.
struct Shown {
    GameWindow& window;
    Shown(GameWindow& w, Application& app) : window(w) { window.attach(app); }
    ~Shown() { window.detach(); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
};

inline ::testing::AssertionResult near(render::Pixel got, render::Pixel want, int tolerance = 4) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
        d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

} // namespace gs::testing
