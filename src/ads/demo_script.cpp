/*
 * Each button looks its component up afresh and enters the fallback chain at its own step: the
 * interstitial at the first, the video at the second, the rewarded video at the third; without the
 * component a press does nothing.
 */
#include "ads/demo_script.h"

#include "ads/ads_lookup.h"
#include "ads/interstitial_ads.h"
#include "ads/rewarded_video.h"
#include "ads/video_ad_manager.h"

namespace gs {

GS_COMPONENT(DemoScript);

void DemoScript::CallInterstitialAd() {
    if (auto* ads = ads::componentOn<InterstitialAds>(world(), ads::kManagerObject))
        ads->ShowInterstitial();
}

void DemoScript::CallRewardedAd() {
    if (auto* video = ads::componentOn<RewardedVideo>(world(), ads::kManagerObject))
        video->ShowRewardedVideo();
}

void DemoScript::CallVideoAd() {
    if (auto* video = ads::componentOn<videoAdManager>(world(), ads::kManagerObject))
        video->ShowAd();
}

} // namespace gs
