/*
 * Restarts a clock when the object is enabled and on each update turns the elapsed game time into
 * a share that drives both the image and the text.
 */
#include "flow/loading_bar.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(LoadingBar);

float LoadingBar::shareAfter(double elapsed, double total) {
    // Tested before the division, so an elapsed time of 0 with a total of 0 returns 1 here and
    // never divides by 0.
    if (elapsed >= total) return 1;
    return static_cast<float>(std::clamp(elapsed / total, 0.0, 1.0));
}

std::string LoadingBar::label(float share) {
    int whole = static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100));
    // A share just under 1 must not read as done.
    if (share < 1) whole = std::min(whole, 99);
    return std::to_string(whole) + "%";
}

void LoadingBar::OnEnable() {
    startedAt_ = time().time();
    show(shareAfter(0, seconds));
}

void LoadingBar::Update() {
    show(shareAfter(time().time() - startedAt_, seconds));
}

void LoadingBar::show(float share) {
    if (fill) fill->setFillAmount(share);
    if (percent) percent->text = label(share);
}

} // namespace gs
