#pragma once
// The chase cameras' feel of speed: how fast their vehicle goes as a share of its top speed
// (`pace`, 0 at rest to 1 flat out) and how many degrees the view swings into its slide
// (`lead`), both eased at a rate per second so the view breathes with the drive instead of
// jumping with every touch of the pedals.

#include "platform/vehicle_controller.h"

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

} // namespace gs::follow
