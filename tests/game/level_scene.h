/*
 * Runs the real application on a throwaway content folder, with prefs kept in memory and opened
 * pages and log lines recorded. A test makes a LevelContent first, may edit its files, then builds
 * a LevelApp on it and moves time by hand with frames or run. The content must outlive the app.
 */
#pragma once
// The content's level scene, in a copy of the content folder that also holds small stand-ins
// for the scenes the level's buttons lead to, so that tests can see which scene was loaded.

#include "platform/application.h"
#include "platform/log.h"
#include "services/memory_prefs.h"
#include "services/recording_url_opener.h"
#include "services/settings_loader.h"
#include "services/temp_dir.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace gs::test {

class LevelContent {
public:
    LevelContent() {
        std::filesystem::copy(std::filesystem::path(GS_SOURCE_DIR) / "content", dir(),
                              std::filesystem::copy_options::recursive);
        auto list = nlohmann::json::parse(readFile(dir() / "scenes.json"));
        for (const char* scene : {"Loading", "LevelManager", "Loadingmm"}) {
            if (std::find(list["scenes"].begin(), list["scenes"].end(), scene) !=
                list["scenes"].end())
                continue;
            list["scenes"].push_back(scene);
            writeFile(dir() / "scenes" / (std::string(scene) + ".json"),
                      R"({"objects": [{"name": "Stand-in"}]})");
        }
        // Written once after the loop, so that the added scenes are known before an application
        // reads the list.
        writeFile(dir() / "scenes.json", list.dump());
    }
    const std::filesystem::path& dir() const { return temp_.path(); }
    std::filesystem::path levelFile() const { return dir() / "scenes" / "Level.json"; }

private:
    TempDir temp_;
};

struct LevelApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    // Not owned: the opener belongs to the application, so the pointer is valid only as long as
    // app is.
    RecordingUrlOpener* urls = nullptr;
    std::unique_ptr<Application> app;

    explicit LevelApp(const LevelContent& content) {
        ApplicationConfig config;
        config.contentDir = content.dir();
        config.prefs = std::make_unique<MemoryPrefs>();
        config.log = std::make_shared<Logger>();
        auto opener = std::make_unique<RecordingUrlOpener>(*config.log);
        // Taken before the move below, which leaves opener empty.
        urls = opener.get();
        config.urls = std::move(opener);
        config.settings =
            std::make_shared<const Settings>(loadSettings(content.dir() / "settings.json"));
        config.sinks.push_back(log);
        app = std::make_unique<Application>(std::move(config));
    }
    World& world() { return app->world(); }
    Prefs& prefs() { return app->prefs(); }
    void frames(int n, double frameTime = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            app->frame(frameTime);
    }
    void run(double seconds, double frameTime = 1.0 / 60) {
        // Rounds to the nearest frame: 0.2 s at 60 frames per second is 12 frames, even if the
        // division comes out slightly below 12.
        frames(static_cast<int>(seconds / frameTime + 0.5), frameTime);
    }
    GameObject& object(const std::string& path) {
        GameObject* o = world().findByPath(path);
        // A wrong path ends the test with its name instead of a null access.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
};

} // namespace gs::test
