#pragma once
// The medium-rectangle banner of loading, pause and result screens, in the bottom-left corner.
// Nothing is asked for at creation; each request makes a new view, and hiding destroys the one
// made last (an earlier one, dropped by the request, stays on screen).

#include "platform/ad_networks.h"
#include "platform/behaviour.h"

#include <memory>
#include <string>

namespace gs {

struct BigBannerAd : Behaviour {
    std::unique_ptr<BannerView> bannerView; // null until the first request
    std::string adUnitId;
    std::string Appid;

    void Awake();
    void RequestBigBannerAd();
    // Destroys the view made last, if any; the field keeps it.
    void HideBigBanner();
    void reloadScene();

    static void describe(Describe<BigBannerAd>& d) {
        using C = BigBannerAd;
        d.fields<&C::adUnitId, &C::Appid>()
            .operations<&C::RequestBigBannerAd, &C::HideBigBanner, &C::reloadScene>();
    }
};

} // namespace gs
