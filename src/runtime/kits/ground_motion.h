#pragma once
// Helpers of the kits' movement over the flat ground plane.

#include "platform/math.h"

namespace gs::ground {

// Heading (yaw, degrees) of a direction on the ground.
float yawOf(Vec3 direction);
// The unit vector on the ground for a yaw in degrees.
Vec3 directionOf(float yawDegrees);
// `from` turned towards `to` by at most `maxDegrees` (the shorter way), in [0, 360).
float turnTowards(float from, float to, float maxDegrees);
// Ground distance (height ignored).
float distance(Vec3 a, Vec3 b);

} // namespace gs::ground
