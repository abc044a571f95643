#pragma once
// Ad networks simulated where no SDK serves: fill, load time, load failure and the outcome of a
// show come from one shared AdSimulation (the settings' "ads.simulation" block, changeable by a
// test or a scenario at any time), and every call the game makes is written to its journal.
//
// Loads finish `loadSeconds` of unscaled time after they were asked for; the events of a show
// are delivered at the next poll. What the ads put on the screen is kept for a window to draw:
// the banners on screen and, when `showSeconds` is set, the full-screen ad on show.

#include "platform/ad_networks.h"
#include "platform/settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gs {

// A banner made by the simulated banner network; on screen from its load until destroyed,
// whether or not the game still holds its view.
struct ScreenBanner {
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Top;
    bool onScreen = false;
    bool destroyed = false;
};

// A full-screen ad on show: it counts down and then ends by itself, or is closed before.
struct FullScreenAd {
    std::string title; // "Interstitial", "Video", "Rewarded video"
    double secondsLeft = 0;
    // Delivers the show's ending: watched to the end, or closed before. May be empty.
    std::function<void(bool watchedToTheEnd)> end;
};

// The behaviour both simulated networks follow and the calls they were asked, in order, as
// lines such as "interstitial.load <unit>" or "video.show rewardedVideo".
struct AdSimulation {
    AdSimulationSettings settings;
    std::vector<std::string> calls;
    int bannersOnScreen = 0;
    // Every banner not destroyed yet, in the order they were made.
    std::vector<std::shared_ptr<ScreenBanner>> banners;
    // Seconds (unscaled) a full-screen ad stays on show. 0: a show ends at the next poll
    // and nothing is on show, as on a phone whose ad closes at once.
    double showSeconds = 0;
    std::optional<FullScreenAd> fullScreen;

    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    // Puts an ad on show; one already on show is closed first. Without `showSeconds` the
    // ending is delivered at once, watched to the end.
    void showFullScreen(std::string title, std::function<void(bool)> end);
    // The player closes the ad on show before its end; nothing when none is on show.
    void closeFullScreen();
    // Counts the ad on show down; it ends, watched to the end, when its time is over.
    void advanceFullScreen(double elapsed);
};

// Work due at a time of the simulation's clock, run by poll() in the order it was scheduled.
class AdTimeline {
public:
    void at(double delay, std::function<void()> work);
    void advance(double elapsed);

private:
    struct Due {
        double time;
        std::function<void()> work;
    };
    double now_ = 0;
    std::vector<Due> due_;
};

class SimulatedBannerNetwork final : public BannerNetwork {
public:
    explicit SimulatedBannerNetwork(std::shared_ptr<AdSimulation> simulation);
    // An ad of this network still on show is taken off without an ending.
    ~SimulatedBannerNetwork() override;

    void initialize(std::function<void()> done) override;
    void initialize(std::string_view appId) override;
    std::unique_ptr<BannerView> createBanner(std::string_view unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;
    RewardBasedVideoAd& rewardBasedVideo() override;
    void poll(double elapsed) override;

private:
    std::shared_ptr<AdSimulation> simulation_;
    std::shared_ptr<AdTimeline> timeline_;
    std::unique_ptr<RewardBasedVideoAd> video_;
};

class SimulatedVideoNetwork final : public VideoNetwork {
public:
    explicit SimulatedVideoNetwork(std::shared_ptr<AdSimulation> simulation);
    ~SimulatedVideoNetwork() override;

    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady() const override;
    bool isReady(std::string_view placement) const override;
    void show() override;
    void show(std::string_view placement, std::function<void(ShowResult)> done) override;
    void poll(double elapsed) override { timeline_.advance(elapsed); }

private:
    std::shared_ptr<AdSimulation> simulation_;
    AdTimeline timeline_;
};

} // namespace gs
