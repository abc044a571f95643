#pragma once
// The third step of the ad fallback chain: the banner network's process-wide reward-based
// video. Its events are only logged (its reward credits nothing); a closed video asks for the
// next one. The component stops handling the video's events when it is destroyed, so a copy
// that a reload of the first scene brings and that destroys itself leaves the surviving one
// handling each event once.

#include "platform/ad_networks.h"
#include "platform/behaviour.h"

#include <optional>
#include <string>

namespace gs {

struct RewardedVideo : Behaviour {
    std::string AdUnit;
    RewardBasedVideoAd* rewardBasedVideo = nullptr; // the network's own object, not owned

    void Awake();
    void OnDestroy();
    // Shows the video when it is loaded, else goes on with the maker's own promotion.
    void ShowRewardedVideo();
    void RequestRewardBasedVideo();

    static void describe(Describe<RewardedVideo>& d) {
        d.fields<&RewardedVideo::AdUnit>()
            .operations<&RewardedVideo::ShowRewardedVideo,
                        &RewardedVideo::RequestRewardBasedVideo>();
    }

    // The video's events, subscribed at creation in this order.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    std::optional<RewardBasedVideoAd::Subscription> subscription_;
};

} // namespace gs
