#pragma once
// The reach volume of a liftable level car. While the robot stays in it the pick button shows
// and the car is published as the one in reach (`current_car_No`, `current_car`); anything
// leaving the volume hides the button. The published car is not cleared when the robot walks
// away: the hidden button keeps a stale value from being used. A level start clears both.

#include "platform/behaviour.h"

namespace gs {

struct detection : Behaviour {
    int car_No = 0;
    Ref<GameObject> Pick_Button;

    static int current_car_No;
    static Ref<GameObject> current_car;

    void OnTriggerStay(GameObject& other);
    void OnTriggerExit(GameObject& other);

    static void describe(Describe<detection>& d) {
        d.fields<&detection::car_No, &detection::Pick_Button>();
    }
};

} // namespace gs
