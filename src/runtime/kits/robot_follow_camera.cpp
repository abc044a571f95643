// The kit's follow camera for the robot: its own heading, turned by the controls' look.

#include "platform/robot_follow_camera.h"

#include "platform/input.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gs {

GS_COMPONENT(RobotFollowCamera);

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Signed shortest turn from `from` to `to`, in -180 .. 180 degrees.
float turnBetween(float from, float to) {
    return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}

float wrap(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
} // namespace

GameObject* RobotFollowCamera::followed() const {
    if (GameObject* t = target.get()) return t;
    return world().findWithTag("Player");
}

void RobotFollowCamera::orbit(GameObject& t, float dt) {
    Vec2 look = Input::of(world()).controls().look;
    look = {std::clamp(look.x, -1.0f, 1.0f), std::clamp(look.y, -1.0f, 1.0f)};
    if (!started_ || following_.get() != &t) {
        // A new body to follow (or the camera back on): start behind it, level.
        started_ = true;
        following_ = &t;
        yaw_ = ground::yawOf(t.transform().forward());
        pitch_ = 0;
        lastAt_ = t.transform().position();
    }
    yaw_ += look.x * orbitSpeed * dt;
    pitch_ = std::clamp(pitch_ - look.y * orbitSpeed * dt, minPitch, maxPitch);

    // Easing behind a body that walks away from the camera, never round one walking sideways.
    // The way it walks counts, not the way it faces, which lags while it turns.
    Vec3 at = t.transform().position();
    bool walked = ground::distance(at, lastAt_) > 1e-4f;
    float gap = walked ? turnBetween(yaw_, ground::yawOf(at - lastAt_)) : 180;
    lastAt_ = at;
    if (look.x == 0 && look.y == 0 && std::fabs(gap) <= followArc && yawFollow > 0)
        yaw_ += gap * std::clamp(1.0f - std::exp(-yawFollow * dt), 0.0f, 1.0f);
    yaw_ = wrap(yaw_);
}

Vec3 RobotFollowCamera::wantedPosition(Vec3 at) const {
    float p = pitch_ * kRadians;
    float up = offset.y * std::cos(p) - offset.z * std::sin(p);
    float ahead = offset.z * std::cos(p) + offset.y * std::sin(p);
    return at + ground::directionOf(yaw_ + 90) * offset.x + Vec3{0, up, 0} +
           ground::directionOf(yaw_) * ahead;
}

void RobotFollowCamera::LateUpdate() {
    GameObject* t = followed();
    if (!t) return;
    float dt = time().deltaTime();
    orbit(*t, dt);
    Vec3 at = t->transform().position();
    follow::moveTowards(transform(), wantedPosition(at), at + Vec3{0, lookHeight, 0}, smoothing,
                        dt);
}

} // namespace gs
