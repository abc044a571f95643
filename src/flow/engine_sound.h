#pragma once
// The engine's hum while a vehicle is the body in play: the looping source on this object
// plays while the car or the bus of the level controller is in play and stops on foot. Its
// volume follows the vehicle's speed, from `idleVolume` at rest to `fullVolume` at
// `fullSpeed` metres per second and above, in steps of a tenth; its pitch follows too, from
// `idlePitch` to `fullPitch`, in steps of 2%. The hum changes while it plays (the mixer
// glides between the steps) rather than starting again.

#include "platform/behaviour.h"

namespace gs {

struct vGameController;

namespace feedback {
// The engine's volume at `speed` metres per second.
float engineVolume(float speed, float idleVolume, float fullVolume, float fullSpeed);
// The engine's pitch at `speed` metres per second, forwards or (negative) in reverse.
float enginePitch(float speed, float idlePitch, float fullPitch, float fullSpeed);
} // namespace feedback

struct EngineSound : Behaviour {
    Ref<vGameController> Controller;
    float idleVolume = 0.25f, fullVolume = 0.7f, fullSpeed = 25;
    float idlePitch = 1, fullPitch = 2.2f;

    void Update();

    static void describe(Describe<EngineSound>& d) {
        using C = EngineSound;
        d.fields<&C::Controller, &C::idleVolume, &C::fullVolume, &C::fullSpeed, &C::idlePitch,
                 &C::fullPitch>();
    }
};

} // namespace gs
