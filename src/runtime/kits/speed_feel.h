#pragma once
// The chase cameras' feel of speed: how fast their vehicle goes as a share of its top speed
// (`pace`, 0 at rest to 1 flat out) and how many degrees the view swings into its slide
// (`lead`), both eased at a rate per second so the view breathes with the drive instead of
// jumping with every touch of the pedals.

#include "platform/camera.h"
#include "platform/vehicle_controller.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>

namespace gs::follow {

struct SpeedFeel {
    float pace = 0;
    float lead = 0; // degrees, positive to the right of the heading

    // Eases towards what `vehicle` does now (towards rest without one). `leadShare` is the
    // share of the slip angle the view swings by at top speed; `rate` 0 or less snaps.
    void follow(const VehicleController* vehicle, float rate, float leadShare, float dt) {
        float wantedPace = 0, wantedLead = 0;
        if (vehicle && vehicle->maxSpeed > 0) {
            wantedPace = std::min(1.0f, length(vehicle->velocity()) / vehicle->maxSpeed);
            // Weighed by the pace: a slide at walking speed hardly moves the view.
            wantedLead = vehicle->slipAngle() * leadShare * wantedPace;
        }
        float k = rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt);
        pace += (wantedPace - pace) * k;
        lead += (wantedLead - lead) * k;
    }
};

// Moves a chase camera (the car's or the bike's: they share these fields) behind the vehicle
// at `at` heading `forward`: `distance` back and `height` up, pulled back, lowered and swung
// by the feel of speed, its Camera's view widened with the pace.
template <class Chase>
void placeChase(Chase& chase, const SpeedFeel& feel, Vec3 at, Vec3 forward, float dt) {
    float yaw = ground::yawOf(forward) + feel.lead;
    Vec3 back = ground::directionOf(yaw) * -(chase.distance + chase.pullBack * feel.pace);
    Vec3 up{0, chase.height - chase.drop * feel.pace, 0};
    moveTowards(chase.transform(), at + back + up, at, chase.smoothing, dt);
    if (auto* cam = chase.template getComponent<Camera>())
        cam->fieldOfView =
            chase.restFieldOfView + (chase.fastFieldOfView - chase.restFieldOfView) * feel.pace;
}

} // namespace gs::follow
