#pragma once
// A loading bar: fills an Image from 0 to exactly 1 over `seconds` of game time (so a slowed
// game fills it more slowly in real time, as it stretches a loading screen's wait) and shows
// the share done as "NN%" in a Text. It starts again whenever its object is shown. The main
// menu waits for the fill to reach 1; the loading screens' bars run as long as their wait.

#include "platform/behaviour.h"
#include "platform/image.h"
#include "platform/text.h"

#include <string>

namespace gs {

struct LoadingBar : Behaviour {
    Ref<Image> fill;
    Ref<Text> percent;
    float seconds = 8;

    void OnEnable();
    void Update();

    // The share of the bar filled after `elapsed` of `total` seconds: 0 to 1, exactly 1 once
    // `elapsed` reaches `total` (at once for a total of 0 or less).
    static float shareAfter(double elapsed, double total);
    // "0%" to "100%", rounded down, so 100% shows only when the bar is full.
    static std::string label(float share);

    static void describe(Describe<LoadingBar>& d) {
        using C = LoadingBar;
        d.fields<required<&C::fill>, &C::percent, &C::seconds>();
    }

private:
    void show(float share);
    double startedAt_ = 0;
};

} // namespace gs
