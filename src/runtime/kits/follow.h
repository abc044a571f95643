#pragma once
// The camera rigs' common move: towards a wanted position at a rate, then look at a point.

#include "platform/object.h"

#include <algorithm>
#include <cmath>

namespace gs::follow {

// `rate` per second; 0 or less snaps.
inline void moveTowards(Transform& camera, Vec3 wanted, Vec3 lookAt, float rate, float dt) {
    Vec3 p = camera.position();
    float k = rate <= 0 ? 1.0f : std::clamp(1.0f - std::exp(-rate * dt), 0.0f, 1.0f);
    Vec3 next = p + (wanted - p) * k;
    camera.setPosition(next);
    Vec3 look = lookAt - next;
    if (length(look) > 1e-4f) camera.setRotation(Quat::lookRotation(normalized(look)));
}

} // namespace gs::follow
