/*
 * Looks for the player each frame until one is found; DriveButton then switches a fixed set of
 * objects from walking to driving.
 */
#include "vehicles/vehicle_activation.h"

#include "flow/scene_objects.h"
#include "platform/vehicle_follow_camera.h"

namespace gs {

GS_COMPONENT(Vehicle_Activation);

void Vehicle_Activation::Update() {
    if (!Player) Player = world().findWithTag("Player");
}

void Vehicle_Activation::DriveButton() {
    scene::setActive(Player, false);
    scene::setActive(PlayerControl, false);
    scene::setActive(MainCamera, false);
    if (StaticVehicel) world().destroy(*StaticVehicel);
    scene::setActive(DrivingVehicle, true);
    scene::setActive(DrivingCamera, true);
    // With no camera, or one without VehicleFollowCamera, only the aiming is skipped and the
    // remaining steps still run.
    if (auto* camera = DrivingCamera ? DrivingCamera->getComponent<VehicleFollowCamera>() : nullptr)
        camera->setTarget(DrivingVehicle.get());
    scene::setStickImages(world(), false);
    scene::setActive(Destination, true);
    scene::setActive(VehicleControl, true);
}

} // namespace gs
