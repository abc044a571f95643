#pragma once
// Keeps its object on the camera anchor of the body in play: the robot's, the car's or the
// bus's, by Transformation::vehicleNumber (another number keeps the anchor it had). Only the
// position follows.

#include "platform/behaviour.h"

namespace gs {

struct target_player : Behaviour {
    Ref<GameObject> RobotCamera, Car_cam, JetCamera;
    Ref<GameObject> Target;

    void Update();

    static void describe(Describe<target_player>& d) {
        using C = target_player;
        d.fields<&C::RobotCamera, &C::Car_cam, &C::JetCamera, &C::Target>();
    }
};

} // namespace gs
