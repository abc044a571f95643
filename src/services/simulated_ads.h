#pragma once
// Ad networks simulated where no SDK serves: fill, load time, load failure and the outcome of a
// show come from one shared AdSimulation (the settings' "ads.simulation" block, changeable by a
// test or a scenario at any time), and every call the game makes is written to its journal.
//
// Loads finish `loadSeconds` of unscaled time after they were asked for; the events of a show
// are delivered at the next poll. Nothing is drawn: the window's full-screen stand-in for a
// shown ad is not made yet.

#include "platform/ad_networks.h"
#include "platform/settings.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gs {

// The behaviour both simulated networks follow and the calls they were asked, in order, as
// lines such as "interstitial.load <unit>" or "video.show rewardedVideo".
struct AdSimulation {
    AdSimulationSettings settings;
    std::vector<std::string> calls;
    int bannersOnScreen = 0;

    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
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
