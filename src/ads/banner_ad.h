#pragma once
// The small banner at the top of the screen. A BannerAd asks for it when created, as long as
// the process-wide `showBanner` is still true (it turns false for good once the player goes
// home from a level, rates the game from it or leaves the robot selection screen). The game
// never hides it.

#include "platform/ad_networks.h"
#include "platform/behaviour.h"

#include <memory>
#include <string>

namespace gs {

struct BannerAd : Behaviour {
    std::string adUnitId;
    static bool showBanner;
    // The top banner view created last. An earlier one is dropped without being destroyed and
    // stays on screen.
    static std::shared_ptr<BannerView> bannerView;
    std::string Appid;

    void Awake();
    void RequestBanner();
    static void DestroyBanner();

    static void describe(Describe<BannerAd>& d) {
        d.fields<&BannerAd::adUnitId, &BannerAd::Appid>().operations<&BannerAd::RequestBanner>();
    }
};

} // namespace gs
