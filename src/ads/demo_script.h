#pragma once
// A test panel: its buttons show each kind of ad through the components on "AdsManager".

#include "platform/behaviour.h"

namespace gs {

struct DemoScript : Behaviour {
    void CallInterstitialAd();
    void CallRewardedAd();
    void CallVideoAd();

    static void describe(Describe<DemoScript>& d) {
        d.operations<&DemoScript::CallInterstitialAd, &DemoScript::CallRewardedAd,
                     &DemoScript::CallVideoAd>();
    }
};

} // namespace gs
