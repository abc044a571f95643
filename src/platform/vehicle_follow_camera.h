#pragma once
// The vehicle kit's chase camera: after the frame's updates it moves its object `distance`
// behind and `height` above its target vehicle, in the vehicle's heading, and looks at the
// vehicle. `smoothing` is how fast it closes the gap, per second (0 snaps). The target is
// set by whoever hands a vehicle to the player; without one the camera stays.
//
// It feels the speed of a target that carries a vehicle controller: as the vehicle goes from
// rest to its top speed the camera pulls `pullBack` metres further back, sinks `drop` metres
// and its Camera's field of view widens from `restFieldOfView` to `fastFieldOfView` degrees,
// and it swings `slideLead` of the slip angle into a slide, all eased at `speedEasing` per
// second (0 snaps), so at rest it sits where the plain chase puts it.

#include "platform/describe.h"
#include "platform/math.h"

namespace gs {

class VehicleFollowCamera : public Behaviour {
public:
    Ref<GameObject> target;
    float distance = 6;
    float height = 2.5f;
    float smoothing = 0;
    float pullBack = 2;         // metres
    float drop = 0.6f;          // metres
    float restFieldOfView = 60; // degrees
    float fastFieldOfView = 72; // degrees
    float speedEasing = 2;      // per second
    float slideLead = 0.5f;

    void setTarget(GameObject* vehicle) { target = vehicle; }
    // The eased share of the top speed the camera shows (0 at rest, 1 flat out), and the
    // degrees it leads into a slide.
    float pace() const { return pace_; }
    float lead() const { return lead_; }

    void LateUpdate();

    static void describe(Describe<VehicleFollowCamera>& d) {
        using C = VehicleFollowCamera;
        d.fields<&C::target, &C::distance, &C::height, &C::smoothing, &C::pullBack, &C::drop,
                 &C::restFieldOfView, &C::fastFieldOfView, &C::speedEasing, &C::slideLead>();
    }

private:
    float pace_ = 0;
    float lead_ = 0;
};

} // namespace gs
