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
    // Built anew each frame from the stored pace and lead; the eased values go back into the
    // fields below, or the easing would never advance.
    follow::SpeedFeel feel{pace_, lead_};
    // For a target without a VehicleController both values ease back to rest.
    feel.follow(t->getComponent<VehicleController>(), speedEasing, slideLead, dt);
    pace_ = feel.pace;
    lead_ = feel.lead;
    follow::placeChase(*this, feel, t->transform().position(), t->transform().forward(), dt);
}

} // namespace gs
