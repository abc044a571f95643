#pragma once
// An application on the ads fixture content with both simulated ad networks, whose behaviour
// and journal the test holds.

#include "platform/application.h"
#include "platform/log.h"
#include "services/memory_prefs.h"
#include "services/recording_url_opener.h"
#include "services/simulated_ads.h"

#include <memory>
#include <string>
#include <vector>

namespace gs::test {

inline constexpr const char* kAdsContent = GS_SOURCE_DIR "/tests/fixtures/ads";

struct AdsApp {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::shared_ptr<AdSimulation> ads = std::make_shared<AdSimulation>();
    RecordingUrlOpener* urls = nullptr; // every address the game opened
    std::unique_ptr<Application> app;

    // `video` replaces the simulated video network when given.
    explicit AdsApp(AdSimulationSettings settings = {}, std::unique_ptr<VideoNetwork> video = {}) {
        ads->settings = settings;
        ApplicationConfig config;
        config.contentDir = kAdsContent;
        config.prefs = std::make_unique<MemoryPrefs>();
        config.bannerAds = std::make_unique<SimulatedBannerNetwork>(ads);
        config.videoAds = video ? std::move(video) : std::make_unique<SimulatedVideoNetwork>(ads);
        config.sinks.push_back(log);
        config.log = std::make_shared<Logger>();
        auto opener = std::make_unique<RecordingUrlOpener>(*config.log);
        urls = opener.get();
        config.urls = std::move(opener);
        app = std::make_unique<Application>(std::move(config));
    }
    World& world() { return app->world(); }
    Prefs& prefs() { return app->prefs(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app->frame(1.0 / 60);
    }
    // Starts a scene and lets every load of the simulation finish.
    void startLoaded(const char* scene = "Boot") {
        app->start(scene);
        frames(int(ads->settings.loadSeconds * 60) + 2);
        ads->takeCalls();
        log->clear();
    }
    template <class T>
    T& on(const char* object) {
        GameObject* o = world().find(object);
        T* t = o ? o->getComponent<T>() : nullptr;
        if (!t) throw std::runtime_error(std::string("no component on ") + object);
        return *t;
    }
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (const LogLine& l : log->lines())
            out.push_back(l.text);
        return out;
    }
};

} // namespace gs::test
