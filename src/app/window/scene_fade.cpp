#include "app/window/scene_fade.h"

#include <algorithm>

namespace gs {

void SceneFade::update(std::string_view sceneName, double dt) {
    closing_ = false;
    if (!seen_ || sceneName != scene_) {
        seen_ = true;
        scene_ = sceneName;
        // The frame a scene first shows is fully covered; the cover thins from the next one.
        left_ = kSeconds;
        return;
    }
    left_ = std::max(0.0, left_ - std::max(0.0, dt));
}

bool SceneFade::closing(double dt) {
    if (!closing_) {
        // Start from the cover on screen, so a load during a fade-in does not flash.
        closed_ = cover() * kOutSeconds;
        closing_ = true;
    }
    closed_ = std::min(kOutSeconds, closed_ + std::max(0.0, dt));
    return closed_ >= kOutSeconds;
}

void SceneFade::loaded() {
    seen_ = false;
    left_ = kSeconds;
    closing_ = false;
    closed_ = 0;
}

float SceneFade::cover() const {
    double c = closing_ ? closed_ / kOutSeconds : left_ / kSeconds;
    return static_cast<float>(std::clamp(c, 0.0, 1.0));
}

} // namespace gs
