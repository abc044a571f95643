/*
 * Each frame Update picks one of three flight modes, which moves the transform and returns the
 * lift it wants; settle then eases lift_ towards that value. Heading lives in yaw_, and turnBy
 * writes it to the transform as a pure yaw, so pitch and roll stay zero once it has run. Start
 * must run first, because it records the hover position, the initial yaw and whether the craft
 * begins on the ground.
 */
#include "props/helicopter.h"

#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gs {

GS_COMPONENT(Helicopter);

namespace {

// How hard the rotor works: resting, sinking, holding height, climbing.
constexpr float kRestingLift = 0, kSinkingLift = 0.3f, kHoverLift = 0.5f, kClimbLift = 1;
// Going from rest to full climb therefore takes 1 / 1.5, about 0.67 seconds.
constexpr float kLiftChangePerSecond = 1.5f;
constexpr float kWaypointReach = 1.5f; // metres, across the ground

float degreesToRadians(float d) {
    return d * std::numbers::pi_v<float> / 180;
}

// The signed turn from `from` to `to`, in degrees within -180 .. 180.
float turnBetween(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes +20: the short way round through north.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace

void Helicopter::Start() {
    home_ = transform().position();
    yaw_ = transform().eulerAngles().y;
    // A craft that begins on the ground counts as landed already, so its first frame adds no
    // touch-down.
    landed_ = piloted && home_.y <= minHeight;
    lift_ = piloted ? (landed_ ? kRestingLift : kHoverLift) : kHoverLift;
}

void Helicopter::Update() {
    float dt = time().deltaTime();
    if (dt <= 0) return;
    float target = piloted ? flyPiloted(dt) : !waypoints.empty() ? flyRoute(dt) : hover(dt);
    settle(target, dt);
}

float Helicopter::flyPiloted(float dt) {
    const Controls& c = Input::of(world()).controls();
    float forward = std::clamp(c.move.y, -1.0f, 1.0f);
    float climb = (c.jump.held ? 1.0f : 0.0f) - (c.sprint.held ? 1.0f : 0.0f);
    Transform& t = transform();
    Vec3 p = t.position();
    bool onGround = p.y <= minHeight;
    // On the ground it neither turns nor rolls: it has to lift off first.
    if (!onGround || climb > 0) {
        // Turning comes before moving, so the step below follows the new heading.
        turnBy(std::clamp(c.steer, -1.0f, 1.0f) * turnRate * dt);
        p = p + t.forward() * (forward * speed * dt);
    }
    p.y = std::clamp(p.y + climb * climbRate * dt, minHeight, maxHeight);
    t.setPosition(p);
    bool nowLanded = p.y <= minHeight;
    // Counts only the change from flying to landed; sitting on the ground adds nothing.
    if (nowLanded && !landed_) ++landings_;
    landed_ = nowLanded;
    if (climb > 0) return kClimbLift;
    if (landed_) return kRestingLift;
    return climb < 0 ? kSinkingLift : kHoverLift;
}

float Helicopter::flyRoute(float dt) {
    if (next_ >= waypoints.size()) next_ = 0;
    Vec3 goal = waypoints[next_];
    Transform& t = transform();
    Vec3 p = t.position();
    Vec3 across{goal.x - p.x, 0, goal.z - p.z};
    // Height is left out of the test, so a waypoint counts as reached even while the craft is
    // still climbing towards it.
    if (length(across) < kWaypointReach) {
        next_ = (next_ + 1) % waypoints.size();
        return kHoverLift;
    }
    // The arguments are x then z, so 0 degrees points along +z and 90 along +x, matching yaw.
    float heading = std::atan2(across.x, across.z) * 180 / std::numbers::pi_v<float>;
    float turn = turnBetween(yaw_, heading);
    float most = turnRate * dt;
    turnBy(std::clamp(turn, -most, most));
    p = p + t.forward() * (speed * dt);
    float rise = std::clamp(goal.y - p.y, -climbRate * dt, climbRate * dt);
    p.y = std::clamp(p.y + rise, minHeight, maxHeight);
    t.setPosition(p);
    return rise > 0 ? kClimbLift : kHoverLift;
}

float Helicopter::hover(float dt) {
    hoverClock_ += dt;
    // With a period of 4 seconds, one second gives phase 0.25, or 90 degrees: the top of the bob.
    float phase = hoverPeriod > 0 ? hoverClock_ / hoverPeriod : 0;
    // Starting from the fixed home position each frame keeps the bob from drifting.
    Vec3 p = home_;
    p.y += hoverBob * std::sin(degreesToRadians(phase * 360));
    transform().setPosition(p);
    turnBy(hoverTurn * dt);
    return kHoverLift;
}

void Helicopter::turnBy(float degrees) {
    yaw_ = std::fmod(yaw_ + degrees, 360.0f);
    transform().setRotation(Quat::euler({0, yaw_, 0}));
}

void Helicopter::settle(float targetLift, float dt) {
    float step = kLiftChangePerSecond * dt;
    lift_ += std::clamp(targetLift - lift_, -step, step);
}

} // namespace gs
