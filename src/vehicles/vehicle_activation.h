#pragma once
// Takes over a parked vehicle (the drive button's DriveButton): the robot, its controls and
// its camera go, the parked vehicle is removed, and the drivable vehicle comes with its
// follow camera, its controls and the destination marker. There is no way back.

#include "platform/behaviour.h"

namespace gs {

struct Vehicle_Activation : Behaviour {
    Ref<GameObject> StaticVehicel;
    Ref<GameObject> DrivingVehicle;
    Ref<GameObject> Player;
    Ref<GameObject> PlayerControl;
    Ref<GameObject> VehicleControl;
    Ref<GameObject> DrivingCamera;
    Ref<GameObject> MainCamera;
    Ref<GameObject> Destination;

    void Update();
    void DriveButton();

    static void describe(Describe<Vehicle_Activation>& d) {
        using C = Vehicle_Activation;
        d.fields<&C::StaticVehicel, &C::DrivingVehicle, &C::Player, &C::PlayerControl,
                 &C::VehicleControl, &C::DrivingCamera, &C::MainCamera, &C::Destination>()
            .operations<&C::DriveButton>();
    }
};

} // namespace gs
