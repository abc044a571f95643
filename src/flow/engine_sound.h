#pragma once
// The engine's hum while a vehicle is the body in play: the looping source on this object
// plays while the car or the bus of the level controller is in play and stops on foot, and
// its volume follows the vehicle's speed, from `idleVolume` at rest to `fullVolume` at
// `fullSpeed` metres per second and above, in steps of a tenth.

#include "platform/behaviour.h"

namespace gs {

struct vGameController;

namespace feedback {
// The engine's volume at `speed` metres per second.
float engineVolume(float speed, float idleVolume, float fullVolume, float fullSpeed);
} // namespace feedback

struct EngineSound : Behaviour {
    Ref<vGameController> Controller;
    float idleVolume = 0.25f, fullVolume = 0.7f, fullSpeed = 25;

    void Update();

    static void describe(Describe<EngineSound>& d) {
        using C = EngineSound;
        d.fields<&C::Controller, &C::idleVolume, &C::fullVolume, &C::fullSpeed>();
    }
};

} // namespace gs
