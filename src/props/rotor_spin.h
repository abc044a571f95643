#pragma once
// Spins a rotor of the helicopter above it: slowly while the helicopter rests, faster the
// harder it lifts, about the rotor's own `axis`.

#include "platform/behaviour.h"
#include "props/helicopter.h"

namespace gs {

struct RotorSpin : Behaviour {
    Vec3 axis{0, 1, 0};
    float idleRate = 120;  // degrees per second with no lift
    float fullRate = 1080; // degrees per second at full lift

    // Degrees per second now.
    float rate() const;

    void Start();
    void Update();

    static void describe(Describe<RotorSpin>& d) {
        using C = RotorSpin;
        d.fields<&C::axis, &C::idleRate, &C::fullRate>();
    }

private:
    Ref<Helicopter> helicopter_;
};

} // namespace gs
