// The kits' follow cameras for the robot and for vehicles.

#include "platform/robot_follow_camera.h"
#include "platform/vehicle_follow_camera.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"

namespace gs {

GS_COMPONENT(RobotFollowCamera);
GS_COMPONENT(VehicleFollowCamera);

GameObject* RobotFollowCamera::followed() const {
    if (GameObject* t = target.get()) return t;
    return world().findWithTag("Player");
}

void RobotFollowCamera::LateUpdate() {
    GameObject* t = followed();
    if (!t) return;
    Vec3 at = t->transform().position();
    float yaw = ground::yawOf(t->transform().forward());
    Vec3 wanted = at + ground::directionOf(yaw + 90) * offset.x + Vec3{0, offset.y, 0} +
                  ground::directionOf(yaw) * offset.z;
    follow::moveTowards(transform(), wanted, at + Vec3{0, lookHeight, 0}, smoothing,
                        time().deltaTime());
}

void VehicleFollowCamera::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 at = t->transform().position();
    Vec3 back = ground::directionOf(ground::yawOf(t->transform().forward())) * -distance;
    follow::moveTowards(transform(), at + back + Vec3{0, height, 0}, at, smoothing,
                        time().deltaTime());
}

} // namespace gs
