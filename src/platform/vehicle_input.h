#pragma once
// The vehicle kit's on-screen driving controls: gas, brake, and steering left and right as
// UI elements. While the pointer is held on one of them, its value is full (throttle 1,
// brake 1, steering -1 or 1); when the pointer lets go, the values it set return to zero.
// Values set directly (by a scenario) hold until changed or touched.

#include "platform/describe.h"

namespace gs {

class VehicleInputCanvas : public Behaviour {
public:
    Ref<GameObject> gasButton, brakeButton, leftButton, rightButton;
    float throttle = 0; // 0 .. 1
    float brake = 0;    // 0 .. 1
    float steering = 0; // -1 (left) .. 1 (right)

    void Update();
    void OnDisable();

    static void describe(Describe<VehicleInputCanvas>& d) {
        using C = VehicleInputCanvas;
        d.fields<&C::gasButton, &C::brakeButton, &C::leftButton, &C::rightButton, &C::throttle,
                 &C::brake, &C::steering>();
    }

private:
    bool touching_ = false;
};

} // namespace gs
