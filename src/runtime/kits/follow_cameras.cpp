// The vehicle kit's follow camera.

#include "platform/camera.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_follow_camera.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"
#include "runtime/kits/speed_feel.h"

namespace gs {

GS_COMPONENT(VehicleFollowCamera);

void VehicleFollowCamera::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    float dt = time().deltaTime();
    follow::SpeedFeel feel{pace_, lead_};
    feel.follow(t->getComponent<VehicleController>(), speedEasing, slideLead, dt);
    pace_ = feel.pace;
    lead_ = feel.lead;

    Vec3 at = t->transform().position();
    float yaw = ground::yawOf(t->transform().forward()) + lead_;
    Vec3 back = ground::directionOf(yaw) * -(distance + pullBack * pace_);
    Vec3 up{0, height - drop * pace_, 0};
    follow::moveTowards(transform(), at + back + up, at, smoothing, dt);
    if (auto* cam = getComponent<Camera>())
        cam->fieldOfView = restFieldOfView + (fastFieldOfView - restFieldOfView) * pace_;
}

} // namespace gs
