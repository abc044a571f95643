#pragma once
// Ad networks for an application made without any: nothing ever loads or is ready, nothing is
// shown and no event is raised. A rewarded placement shown anyway reports that it failed.

#include "platform/ad_networks.h"

namespace gs {

class NullBannerNetwork final : public BannerNetwork {
public:
    void initialize(std::function<void()>) override {}
    void initialize(std::string_view) override {}
    std::unique_ptr<BannerView> createBanner(std::string_view, AdSize, AdPosition) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view) override;
    RewardBasedVideoAd& rewardBasedVideo() override;
    void poll(double) override {}

private:
    std::unique_ptr<RewardBasedVideoAd> video_;
};

class NullVideoNetwork final : public VideoNetwork {
public:
    void initialize(std::string_view, bool) override {}
    bool isReady() const override { return false; }
    bool isReady(std::string_view) const override { return false; }
    void show() override {}
    void show(std::string_view, std::function<void(ShowResult)> done) override;
    void poll(double) override {}
};

} // namespace gs
