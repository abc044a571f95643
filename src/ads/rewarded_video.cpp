/*
 * Subscribes to the banner network's shared reward video at creation, asks for a load and turns
 * the network's events into log lines. A show uses up what was loaded, and the closed event then
 * requests the next video, which keeps the cycle going. When nothing is loaded, the show passes to
 * the promotion object. Destruction ends the subscription made in Awake.
 */
#include "ads/rewarded_video.h"

#include "ads/ads_lookup.h"
#include "ads/zarnik_ads.h"

#include <charconv>

namespace gs {

GS_COMPONENT(RewardedVideo);

namespace {
// The shortest decimal form of the amount: "10", "2.5".
std::string amountText(double amount) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, which is why the string is built from the two pointers.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, amount);
    return error == std::errc() ? std::string(text, end) : std::to_string(amount);
}

// The handler is a template argument, so each instantiation calls one fixed member and the
// callback has to capture only the reference.
template <void (RewardedVideo::*Handler)()>
std::function<void()> forward(const Ref<RewardedVideo>& self) {
    return [self] {
        if (RewardedVideo* video = self.get()) (video->*Handler)();
    };
}

// The handlers reach the component through a reference that tests false once it is gone.
RewardBasedVideoHandlers handlersFor(const Ref<RewardedVideo>& self) {
    RewardBasedVideoHandlers h;
    h.loaded = forward<&RewardedVideo::HandleRewardBasedVideoLoaded>(self);
    h.failedToLoad = [self](const std::string& message) {
        if (RewardedVideo* video = self.get()) video->HandleRewardBasedVideoFailedToLoad(message);
    };
    h.opening = forward<&RewardedVideo::HandleRewardBasedVideoOpened>(self);
    h.started = forward<&RewardedVideo::HandleRewardBasedVideoStarted>(self);
    h.rewarded = [self](const AdReward& reward) {
        if (RewardedVideo* video = self.get()) video->HandleRewardBasedVideoRewarded(reward);
    };
    h.closed = forward<&RewardedVideo::HandleRewardBasedVideoClosed>(self);
    h.leftApplication = forward<&RewardedVideo::HandleRewardBasedVideoLeftApplication>(self);
    return h;
}

} // namespace

void RewardedVideo::Awake() {
    rewardBasedVideo = &app().bannerAds().rewardBasedVideo();
    // Subscribing comes before the request, so that the outcome of the very first load reaches the
    // handlers too.
    subscription_ = rewardBasedVideo->subscribe(handlersFor(Ref<RewardedVideo>(this)));
    RequestRewardBasedVideo();
}

void RewardedVideo::OnDestroy() {
    // The subscription is empty when Awake never ran; the reset below keeps a second call from
    // unsubscribing twice.
    if (rewardBasedVideo && subscription_) rewardBasedVideo->unsubscribe(*subscription_);
    subscription_.reset();
}

void RewardedVideo::ShowRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    if (auto* promotion = ads::componentOn<Zarnik_Ads>(world(), ads::kPromotionObject))
        promotion->ShowInterstitial();
}

void RewardedVideo::RequestRewardBasedVideo() {
    // The pointer is null until Awake has run, and a request before that does nothing.
    if (rewardBasedVideo) rewardBasedVideo->loadAd(AdRequest{}, AdUnit);
}

void RewardedVideo::HandleRewardBasedVideoLoaded() {
    log().info("HandleRewardBasedVideoLoaded event received");
}

void RewardedVideo::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    log().info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void RewardedVideo::HandleRewardBasedVideoOpened() {
    log().info("HandleRewardBasedVideoOpened event received");
}

void RewardedVideo::HandleRewardBasedVideoStarted() {
    log().info("HandleRewardBasedVideoStarted event received");
}

// The reward of this video is only logged: the player is credited by the video network's
// rewarded placement alone.
void RewardedVideo::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    log().info("HandleRewardBasedVideoRewarded event received for " + amountText(reward.amount) +
               " " + reward.type);
}

void RewardedVideo::HandleRewardBasedVideoClosed() {
    log().info("HandleRewardBasedVideoClosed event received");
    // After Awake, this is the one place where the component itself asks for a video. A failed
    // load is only logged, so later shows go to the promotion until RequestRewardBasedVideo is
    // called again.
    RequestRewardBasedVideo();
}

void RewardedVideo::HandleRewardBasedVideoLeftApplication() {
    log().info("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace gs
