/*
 * Converts between ground directions and yaw in degrees, with 0 along +z and 90 along +x, and
 * turns or measures on that plane without regard to height.
 */
#include "runtime/kits/ground_motion.h"

#include <cmath>
#include <numbers>

namespace gs::ground {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
float wrap(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and needs the added 360 to become 270.
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
} // namespace

float yawOf(Vec3 direction) {
    return wrap(std::atan2(direction.x, direction.z) * kDegrees);
}

Vec3 directionOf(float yawDegrees) {
    float r = yawDegrees / kDegrees;
    return {std::sin(r), 0, std::cos(r)};
}

float turnTowards(float from, float to, float maxDegrees) {
    // Gives the shorter signed turn: from 350 to 10 is -340 + 540 = 200, less 180 is 20. It holds
    // while to - from is no lower than -540.
    float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(delta) <= maxDegrees) return wrap(to);
    return wrap(from + (delta > 0 ? maxDegrees : -maxDegrees));
}

float distance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace gs::ground
