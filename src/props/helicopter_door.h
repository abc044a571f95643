#pragma once
// A helicopter's door on its hinge: swings open about the hinge's local vertical axis, stays
// open a moment, swings shut. It opens each time the helicopter above it lands and, when
// `every` is set, on that timer as well (a prop that never lands still shows its door).

#include "platform/behaviour.h"
#include "props/helicopter.h"

namespace gs {

struct HelicopterDoor : Behaviour {
    float openAngle = -100; // degrees about the hinge when open
    float swingSeconds = 0.6f;
    float openSeconds = 2;
    float every = 0; // seconds between openings on the timer; 0 opens on landing only

    // How far open now: 0 shut .. 1 fully open.
    float openness() const { return openness_; }

    Routine Start();

    static void describe(Describe<HelicopterDoor>& d) {
        using C = HelicopterDoor;
        d.fields<&C::openAngle, &C::swingSeconds, &C::openSeconds, &C::every>();
    }

private:
    bool due(double since) const;
    Routine swing(float from, float to);
    void pose();

    Ref<Helicopter> helicopter_;
    Quat shut_;
    float openness_ = 0;
    int landingsSeen_ = 0;
};

} // namespace gs
