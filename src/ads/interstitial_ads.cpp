/*
 * Shows a loaded interstitial and at once requests its replacement, or else hands the show to the
 * video network's component; one pointer owns the current ad, so a request drops the previous
 * object.
 */
#include "ads/interstitial_ads.h"

#include "ads/ads_lookup.h"
#include "ads/video_ad_manager.h"

namespace gs {

GS_COMPONENT(InterstitialAds);

void InterstitialAds::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        RequestInterstitial();
        return;
    }
    if (auto* next = ads::componentOn<videoAdManager>(world(), ads::kManagerObject)) next->ShowAd();
}

void InterstitialAds::RequestInterstitial() {
    interstitial = app().bannerAds().createInterstitial(AdUnitId);
    interstitial->loadAd(AdRequest{});
}

} // namespace gs
