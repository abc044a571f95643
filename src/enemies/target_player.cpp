/*
 * The anchor is chosen anew on each update, so a change of vehicle moves the object at once; a
 * null anchor leaves it in place.
 */
#include "enemies/target_player.h"

#include "vehicles/transformation.h"

namespace gs {

GS_COMPONENT(target_player);

void target_player::Update() {
    switch (Transformation::vehicleNumber) {
    case 0:
        Target = RobotCamera;
        break;
    case 1:
        Target = Car_cam;
        break;
    case 2:
        Target = JetCamera;
        break;
    default:
        break;
    }
    if (Target) transform().setPosition(Target->transform().position());
}

} // namespace gs
