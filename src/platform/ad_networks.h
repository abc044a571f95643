#pragma once
// The two ad networks the game shows advertising from, in the shape of their SDKs, so that a
// phone build can put the real SDKs behind these classes without touching game code.
//
// The banner network serves banners (standard and medium rectangle), interstitials and one
// process-wide reward-based video; the video network serves a default video placement and
// named placements shown with a result callback. Neither network blocks: loads finish later,
// and every event and callback is delivered on the game's main loop, from poll(), which the
// Application calls once per frame before the input step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gs {

// An ad request. The game builds every request empty: no keywords, targeting or test devices.
struct AdRequest {};

enum class AdSize {
    Banner,          // 320 x 50
    MediumRectangle, // 300 x 250
};

enum class AdPosition { Top, BottomLeft };

// A banner on screen once loaded. It stays on screen until destroy(), even when the game drops
// its handle; destroying twice does nothing.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void destroy() = 0;
};

// One full-screen interstitial. A shown interstitial is used up; the game makes a new one.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it when loaded; nothing otherwise.
    virtual void show() = 0;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// What a reward-based video reports, in the order the game subscribes them. Any may be empty.
struct RewardBasedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// The network's single reward-based video object: it lives as long as the network, and every
// subscriber hears every event until it unsubscribes.
class RewardBasedVideoAd {
public:
    using Subscription = int;
    virtual ~RewardBasedVideoAd() = default;
    virtual Subscription subscribe(RewardBasedVideoHandlers handlers) = 0;
    // Nothing when already unsubscribed. Safe to call from inside a handler.
    virtual void unsubscribe(Subscription subscription) = 0;
    virtual void loadAd(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it when loaded; nothing otherwise.
    virtual void show() = 0;
};

class BannerNetwork {
public:
    virtual ~BannerNetwork() = default;
    // Starts the SDK with the application id its configuration holds; `done` is called when
    // the start-up is over (it may be empty).
    virtual void initialize(std::function<void()> done) = 0;
    // Starts the SDK with an application id.
    virtual void initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(std::string_view unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) = 0;
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
    // Delivers the events that are due; `elapsed` is the unscaled time since the last poll.
    virtual void poll(double elapsed) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

class VideoNetwork {
public:
    virtual ~VideoNetwork() = default;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // The default placement.
    virtual bool isReady() const = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Shows the default placement; no result is reported.
    virtual void show() = 0;
    // Shows a placement; `done` gets the result exactly once (also when it cannot be shown).
    virtual void show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
    virtual void poll(double elapsed) = 0;
};

} // namespace gs
