#pragma once
// The video network: its default placement is the second step of the ad fallback chain, and
// its placement "rewardedVideo" plays the rewarded video that credits the player.

#include "platform/ad_networks.h"
#include "platform/behaviour.h"

#include <string>

namespace gs {

struct videoAdManager : Behaviour {
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    std::string VideoAdGameId;
    std::string RewardPlayerPreference; // the progress-store key a finished rewarded video credits
    int AmountOfReward = 0;

    void Awake();
    // Shows the default placement when ready, else goes on with RewardedVideo.ShowRewardedVideo.
    void ShowAd();
    // Shows "rewardedVideo" when ready and credits AmountOfReward once if it finishes; nothing
    // otherwise.
    void ShowRewardedAd();
    // Shows "rewardedVideo" without credit when ready, else runs the chain from ShowAd.
    void ShowRewardedAd_withoutReward();
    bool CheckVideo() const;
    bool CheckRewardedVideo() const;

    static void describe(Describe<videoAdManager>& d) {
        using C = videoAdManager;
        d.fields<&C::VideoAdGameId, &C::RewardPlayerPreference, &C::AmountOfReward>()
            .operations<&C::ShowAd, &C::ShowRewardedAd, &C::ShowRewardedAd_withoutReward>();
    }
};

} // namespace gs
