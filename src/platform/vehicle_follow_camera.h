#pragma once
// The vehicle kit's chase camera: after the frame's updates it moves its object `distance`
// behind and `height` above its target vehicle, in the vehicle's heading, and looks at the
// vehicle. `smoothing` is how fast it closes the gap, per second (0 snaps). The target is
// set by whoever hands a vehicle to the player; without one the camera stays.

#include "platform/describe.h"

namespace gs {

class VehicleFollowCamera : public Behaviour {
public:
    Ref<GameObject> target;
    float distance = 6;
    float height = 2.5f;
    float smoothing = 0;

    void setTarget(GameObject* vehicle) { target = vehicle; }

    void LateUpdate();

    static void describe(Describe<VehicleFollowCamera>& d) {
        using C = VehicleFollowCamera;
        d.fields<&C::target, &C::distance, &C::height, &C::smoothing>();
    }
};

} // namespace gs
