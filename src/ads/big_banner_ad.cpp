/*
 * Requesting and hiding are separate calls on one owned view; as hiding keeps the pointer, the
 * null test covers only a hide before the first request.
 */
#include "ads/big_banner_ad.h"

namespace gs {

GS_COMPONENT(BigBannerAd);

void BigBannerAd::Awake() {
    app().bannerAds().initialize(Appid);
}

void BigBannerAd::RequestBigBannerAd() {
    bannerView =
        app().bannerAds().createBanner(adUnitId, AdSize::MediumRectangle, AdPosition::BottomLeft);
    bannerView->loadAd(AdRequest{});
}

void BigBannerAd::HideBigBanner() {
    if (bannerView) bannerView->destroy();
}

void BigBannerAd::reloadScene() {
    world().loadScene(0);
}

} // namespace gs
