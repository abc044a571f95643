#pragma once
// A small Application for tests: in-memory progress store, captured log, optional content.

#include "platform/application.h"
#include "platform/log.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace gs::test {

class TestPrefs final : public Prefs {
public:
    using Prefs::getInt;
    int getInt(std::string_view key, int defaultValue) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return defaultValue;
        auto* i = std::get_if<int>(&it->second);
        return i ? *i : defaultValue;
    }
    void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    std::string getString(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return {};
        auto* s = std::get_if<std::string>(&it->second);
        return s ? *s : std::string();
    }
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    void flush() override { ++flushes; }
    int flushes = 0;

private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

struct TestApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Application> app;

    explicit TestApp(std::filesystem::path contentDir = {}) {
        ApplicationConfig config;
        config.contentDir = std::move(contentDir);
        config.prefs = std::make_unique<TestPrefs>();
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
