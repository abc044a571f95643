#pragma once
// A helicopter that flies itself or is flown. Piloted, it reads the world's controls every
// frame: forward/back (W/S) moves along its nose, turn (A/D) yaws it, jump (Space) climbs and
// sprint (Left Shift) sinks, always within its height band. Unpiloted it is a prop: with
// waypoints it flies them in a loop, nose first; without, it hovers where it was placed,
// bobbing gently and turning slowly.
//
// `lift()` says how hard the rotor works (0 resting on the ground .. 1 full climb) for the
// rotor's spin; `landings()` counts touch-downs for the door.

#include "platform/behaviour.h"

#include <cstddef>
#include <vector>

namespace gs {

struct Helicopter : Behaviour {
    bool piloted = false;        // the body in play: flown from the controls
    float speed = 12;            // metres per second along the nose, at full stick or on a route
    float turnRate = 70;         // degrees per second
    float climbRate = 5;         // metres per second up or down
    float minHeight = 0;         // the lowest height (world y) it flies at: the ground it lands on
    float maxHeight = 40;        // the highest
    std::vector<Vec3> waypoints; // a route flown in a loop when unpiloted
    float hoverBob = 0.4f; // hovering: up and down by this many metres about where it was placed
    float hoverPeriod = 4; // seconds of one bob
    float hoverTurn = 12;  // hovering: degrees per second of slow turning

    float lift() const { return lift_; }
    bool landed() const { return landed_; }
    int landings() const { return landings_; }
    float yaw() const { return yaw_; }

    void Start();
    void Update();

    static void describe(Describe<Helicopter>& d) {
        using C = Helicopter;
        d.fields<&C::piloted, &C::speed, &C::turnRate, &C::climbRate, &C::minHeight, &C::maxHeight,
                 &C::waypoints, &C::hoverBob, &C::hoverPeriod, &C::hoverTurn>();
    }

private:
    float flyPiloted(float dt);
    float flyRoute(float dt);
    float hover(float dt);
    void turnBy(float degrees);
    void settle(float targetLift, float dt);

    float lift_ = 0;
    bool landed_ = false;
    int landings_ = 0;
    float yaw_ = 0;
    Vec3 home_;
    float hoverClock_ = 0;
    std::size_t next_ = 0;
};

} // namespace gs
