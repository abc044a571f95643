// The vehicle kit's follow camera.

#include "platform/vehicle_follow_camera.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"

namespace gs {

GS_COMPONENT(VehicleFollowCamera);

void VehicleFollowCamera::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 at = t->transform().position();
    Vec3 back = ground::directionOf(ground::yawOf(t->transform().forward())) * -distance;
    follow::moveTowards(transform(), at + back + Vec3{0, height, 0}, at, smoothing,
                        time().deltaTime());
}

} // namespace gs
