/*
 * Ad networks without ads: banners and interstitials accept calls and do nothing, loaded checks
 * answer false, and a video shown through the network reports failure at once. Callers get real
 * objects and can run their usual sequence of calls.
 */
#include "runtime/null_ad_networks.h"

namespace gs {
namespace {

class NullBanner final : public BannerView {
public:
    void loadAd(const AdRequest&) override {}
    void destroy() override {}
};

class NullInterstitial final : public InterstitialAd {
public:
    void loadAd(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class NullVideo final : public RewardBasedVideoAd {
public:
    // Ids count up from 1 and stay distinct, but the handlers are dropped, so no events reach
    // them.
    Subscription subscribe(RewardBasedVideoHandlers) override { return ++last_; }
    void unsubscribe(Subscription) override {}
    void loadAd(const AdRequest&, std::string_view) override {}
    bool isLoaded() const override { return false; }
    void show() override {}

private:
    Subscription last_ = 0;
};

} // namespace

std::unique_ptr<BannerView> NullBannerNetwork::createBanner(std::string_view, AdSize, AdPosition) {
    return std::make_unique<NullBanner>();
}

std::unique_ptr<InterstitialAd> NullBannerNetwork::createInterstitial(std::string_view) {
    return std::make_unique<NullInterstitial>();
}

RewardBasedVideoAd& NullBannerNetwork::rewardBasedVideo() {
    // Created on first use and then kept, so later calls return the same object.
    if (!video_) video_ = std::make_unique<NullVideo>();
    return *video_;
}

void NullVideoNetwork::show(std::string_view, std::function<void(ShowResult)> done) {
    // Runs before show returns; calling an empty std::function would throw.
    if (done) done(ShowResult::Failed);
}

} // namespace gs
