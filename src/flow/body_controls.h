#pragma once
// Keeps the vehicle controls' pictures (gas, brake, the steering arrows) off the screen while
// the robot is on foot: each image of `vehicleOnly` is drawn only while a vehicle is the body
// in play and, when its parent has an image, while that image is drawn (so the steering
// arrows go with the steering image the HUD table switches). Which objects are active stays
// the level controller's; only the pictures' switches are set here, after every update.

#include "platform/behaviour.h"
#include "platform/image.h"

#include <vector>

namespace gs {

struct BodyControls : Behaviour {
    std::vector<Ref<Image>> vehicleOnly;

    void LateUpdate();

    static void describe(Describe<BodyControls>& d) { d.fields<&BodyControls::vehicleOnly>(); }
};

} // namespace gs
