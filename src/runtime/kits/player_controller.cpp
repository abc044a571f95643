#include "platform/player_controller.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/robot_follow_camera.h"
#include "platform/world.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(PlayerController);

Vec2 PlayerController::readInput() {
    const Input& in = Input::of(world());
    Vec2 v = in.controls().move;
    // The on-screen stick is the body's own touch control; set controls leave it out.
    if (!in.controlsSet())
        if (GameObject* stick = world().findWithTag(moveStickTag))
            if (auto* j = stick->getComponent<Joystick>()) v = v + j->direction();
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1 ? v * (1 / length) : v;
}

// A follow rig's own heading, when the camera has one: the way it looks wavers while its
// position catches up, and the walk would waver with it.
float PlayerController::viewHeading() {
    Camera* cam = Camera::main(world());
    if (!cam) return 0;
    if (auto* rig = cam->getComponent<RobotFollowCamera>();
        rig && rig->isActiveAndEnabled() && rig->hasHeading())
        return rig->yaw();
    return ground::yawOf(cam->transform().forward());
}

void PlayerController::Update() {
    float dt = time().deltaTime();
    Transform& t = transform();
    Vec3 p = t.position();
    input_ = lockMovement || isDead() ? Vec2{} : readInput();

    // Walking, relative to the heading of the main camera (or of the world).
    float heading = viewHeading();
    Vec3 forward = ground::directionOf(heading), right = ground::directionOf(heading + 90);
    Vec3 walk = (forward * input_.y + right * input_.x) * moveSpeed;
    if (length(walk) > 1e-4f) {
        float yaw = ground::turnTowards(t.eulerAngles().y, ground::yawOf(walk), turnSpeed * dt);
        t.setRotation(Quat::euler(0, yaw, 0));
    }

    // Jumping and falling.
    bool jump = !lockMovement && !isDead() && Input::of(world()).controls().jump.pressed;
    if (grounded_ && jump) {
        grounded_ = false;
        verticalSpeed_ = jumpSpeed;
    }
    if (!grounded_ || p.y > groundHeight) {
        verticalSpeed_ -= gravity * dt;
        grounded_ = false;
    }
    float y = p.y + verticalSpeed_ * dt;
    if (y <= groundHeight && verticalSpeed_ <= 0) {
        y = groundHeight;
        verticalSpeed_ = 0;
        grounded_ = true;
    }
    Vec3 next{p.x + walk.x * dt, y, p.z + walk.z * dt};
    velocity_ = dt > 0 ? (next - p) / dt : Vec3{};
    t.setPosition(next);

    if (auto* anim = getComponent<Animator>()) {
        anim->setFloat("Speed", length(walk));
        anim->setBool("IsGrounded", grounded_);
    }
}

} // namespace gs
