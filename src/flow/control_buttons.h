#pragma once
// Makes the controls' buttons do what the on-screen buttons do: every frame, a press of the
// controls' fire taps the first of `fire` that takes a tap (the robot's fire button, or the
// gun button of the vehicle in play), and a press of power n taps the n-th of `powers` that is
// on show (the current robot's power buttons come first). A tap goes through the button
// itself, so a button that is hidden, switched off or not pressable refuses it exactly as it
// refuses a finger, and the operation it calls keeps its own rules. Jumping needs nothing
// here: the body controllers read the controls' jump themselves.

#include "platform/behaviour.h"
#include "platform/button.h"

#include <vector>

namespace gs {

struct ControlButtons : Behaviour {
    std::vector<Ref<Button>> fire;
    std::vector<Ref<Button>> powers;

    void Update();

    static void describe(Describe<ControlButtons>& d) {
        using C = ControlButtons;
        d.fields<&C::fire, &C::powers>();
    }
};

} // namespace gs
