#pragma once
// The running game: its world, its services and the application-level settings (quit,
// screen size, screen sleep) that the game sets and tests read back. Creating an Application
// puts every process-wide game value back to its process-start value.

#include "platform/ad_networks.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/picture.h"
#include "platform/prefs.h"
#include "platform/reachability.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "platform/world.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gs {

class Content;

// Screen sleep timeout values besides a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
} // namespace SleepTimeout

struct ApplicationConfig {
    std::filesystem::path contentDir;
    // The log; services made before the Application may write to it. Made when absent.
    std::shared_ptr<Logger> log;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<Reachability> network;
    std::unique_ptr<Http> http; // polled once per frame, before the input step
    std::unique_ptr<Pictures> pictures;
    // The two ad networks, polled once per frame before the input step; networks that never
    // fill when absent.
    std::unique_ptr<BannerNetwork> bannerAds;
    std::unique_ptr<VideoNetwork> videoAds;
    std::shared_ptr<const Settings> settings; // checked values; empty settings when absent
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Where the game's random sequences start; a recording keeps it so that a replay draws
    // the same numbers.
    std::uint32_t seed = 1;
};

class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    World& world() { return *world_; }
    Logger& log() { return *log_; }
    Prefs& prefs() { return *prefs_; }
    UrlOpener& urls() { return *urls_; }
    Reachability& network() { return *network_; }
    // Downloads; throws when the application was made without one.
    Http& http();
    Pictures& pictures();
    BannerNetwork& bannerAds() { return *bannerAds_; }
    VideoNetwork& videoAds() { return *videoAds_; }
    const Content& content() const { return *content_; }
    const Settings& settings() const { return *settings_; }
    std::uint32_t seed() const { return seed_; }

    // Loads the first scene of the content's scene list (or the named one) now.
    void start(std::string_view sceneName = {});
    // One frame of `unscaledDelta` seconds, then the frame's store writes are made durable.
    void frame(double unscaledDelta);
    // Work a service needs once per frame before the input step (polling downloads).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

private:
    std::shared_ptr<Logger> log_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<Reachability> network_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<BannerNetwork> bannerAds_;
    std::unique_ptr<VideoNetwork> videoAds_;
    std::shared_ptr<const Settings> settings_;
    std::unique_ptr<Content> content_;
    std::vector<std::function<void()>> frameHooks_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
    std::uint32_t seed_ = 1;
};

} // namespace gs
