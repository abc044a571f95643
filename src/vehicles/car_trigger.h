#pragma once
// The drive volume by a parked vehicle: while the robot is in it, the drive button numbered
// `VehicleNumber` (1 .. 3; the objects tagged "Drive", "Drive2", "Drive3") shows; anything
// leaving the volume hides that button, and only that one.

#include "platform/behaviour.h"

namespace gs {

struct Car_Trigger : Behaviour {
    Ref<GameObject> DrivingButton1;
    Ref<GameObject> DrivingButton2;
    Ref<GameObject> DrivingButton3;
    int VehicleNumber = 1;

    void Update();
    void OnTriggerEnter(GameObject& other);
    void OnTriggerStay(GameObject& other) { OnTriggerEnter(other); }
    void OnTriggerExit(GameObject& other);

    static void describe(Describe<Car_Trigger>& d) {
        using C = Car_Trigger;
        d.fields<&C::DrivingButton1, &C::DrivingButton2, &C::DrivingButton3, &C::VehicleNumber>();
    }

private:
    // The button this trigger shows; nullptr for a number outside 1 .. 3.
    Ref<GameObject>* ownButton();
};

} // namespace gs
