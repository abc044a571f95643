#pragma once
// The first step of the ad fallback chain: the banner network's interstitial. It is asked for
// when the component is created and again right after each show, and at no other time, so a
// load that fails leaves the chain starting at its second step for the component's life.

#include "platform/ad_networks.h"
#include "platform/behaviour.h"

#include <memory>
#include <string>

namespace gs {

struct InterstitialAds : Behaviour {
    std::unique_ptr<InterstitialAd> interstitial; // the one last asked for
    std::string AdUnitId;

    void Awake() { RequestInterstitial(); }
    // Shows the interstitial when it is loaded, else goes on with videoAdManager.ShowAd.
    void ShowInterstitial();
    void RequestInterstitial();

    static void describe(Describe<InterstitialAds>& d) {
        d.fields<&InterstitialAds::AdUnitId>()
            .operations<&InterstitialAds::ShowInterstitial,
                        &InterstitialAds::RequestInterstitial>();
    }
};

} // namespace gs
