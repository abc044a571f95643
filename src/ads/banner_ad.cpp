/*
 * Initialises the banner network with the component's own id before asking for a view; the view
 * sits in a static, so DestroyBanner needs no BannerAd instance to reach it.
 */
#include "ads/banner_ad.h"

namespace gs {

GS_COMPONENT(BannerAd);

bool BannerAd::showBanner = true;
GS_STATIC(BannerAd, showBanner);
std::shared_ptr<BannerView> BannerAd::bannerView;
GS_STATIC(BannerAd, bannerView);

void BannerAd::Awake() {
    app().bannerAds().initialize(Appid);
    if (showBanner) RequestBanner();
}

void BannerAd::RequestBanner() {
    bannerView = app().bannerAds().createBanner(adUnitId, AdSize::Banner, AdPosition::Top);
    bannerView->loadAd(AdRequest{});
}

void BannerAd::DestroyBanner() {
    if (bannerView) bannerView->destroy();
}

} // namespace gs
