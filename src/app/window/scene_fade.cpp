#include "app/window/scene_fade.h"

#include <algorithm>

namespace gs {

void SceneFade::update(std::string_view sceneName, double dt) {
    if (!seen_ || sceneName != scene_) {
        seen_ = true;
        scene_ = sceneName;
        // The frame a scene first shows is fully covered; the cover thins from the next one.
        left_ = kSeconds;
        return;
    }
    left_ = std::max(0.0, left_ - std::max(0.0, dt));
}

float SceneFade::cover() const {
    return static_cast<float>(std::clamp(left_ / kSeconds, 0.0, 1.0));
}

} // namespace gs
