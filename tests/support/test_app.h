#pragma once
// A small Application for tests: in-memory progress store, captured log, optional content.

#include "platform/application.h"
#include "platform/log.h"
#include "services/memory_prefs.h"

#include <memory>
#include <string>

namespace gs::test {

struct TestApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Application> app;

    explicit TestApp(std::filesystem::path contentDir = {}) {
        ApplicationConfig config;
        config.contentDir = std::move(contentDir);
        config.prefs = std::make_unique<MemoryPrefs>();
        config.sinks.push_back(log);
        app = std::make_unique<Application>(std::move(config));
    }
    World& world() { return app->world(); }
    // Runs frames of a fixed time until `seconds` of unscaled time have passed.
    void run(double seconds, double frameTime = 1.0 / 60) {
        int frames = static_cast<int>(seconds / frameTime + 0.5);
        for (int i = 0; i < frames; ++i)
            app->frame(frameTime);
    }
    void frames(int n, double frameTime = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            app->frame(frameTime);
    }
};

} // namespace gs::test
