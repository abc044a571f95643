#pragma once
// The vehicle kit's drivable vehicles, with the character kit's health (the level reads a
// car's and a bus's health like the robot's). Every physics step a vehicle reads throttle,
// brake and steering from its on-screen controls (`inputCanvas`, while its object is active)
// and, with `useKeys`, from the world's Controls, whose non-zero values win (the pedals are
// left out while controls are set whole); brake reverses from standstill. It moves
// arcade-style over the ground, keeping its height: speed along the heading grows by
// `acceleration` under throttle up to `maxSpeed` (`reverseSpeed` backwards), falls by
// `brakeDeceleration` under brake and by `drag` when coasting, and the heading turns by up to
// `turnRate` degrees per second with the steering, scaled by how fast it rolls. Switched off
// (control handed over), a vehicle stands still.
//
// The vehicle's travel is kept apart from its heading: when the heading turns, the travel
// lags behind it and the difference is the slip, a speed across the heading. The tyres take
// the slip away at `grip` per second, and hand what they take back to the roll, so a
// gripping vehicle keeps its speed through a turn. Above `driftSpeed` with the steering past
// half lock, or with the brake held while steering forward (a handbrake turn), the tyres let
// go towards `driftGrip` and the vehicle slides out; once the cause is gone the grip comes
// back within half a second and the slide dies away. The heading only ever turns with the
// steering, so a vehicle never spins on its own. Over the ground it never goes faster than
// its top speed: a slide at full speed bleeds the roll. `tyreSmoke`, when set, plays while the
// vehicle slides.

#include "platform/character_health.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/vehicle_input.h"

#include <vector>

namespace gs {

class VehicleController : public CharacterHealth {
public:
    float acceleration = 8;       // metres per second squared
    float maxSpeed = 20;          // metres per second
    float reverseSpeed = 5;       // metres per second
    float brakeDeceleration = 16; // metres per second squared
    float drag = 2;               // metres per second squared when coasting
    float turnRate = 90;          // degrees per second at full steering and speed
    Ref<VehicleInputCanvas> inputCanvas;
    bool useKeys = true;
    float grip = 20;        // per second: the share of the slip the tyres take away
    float driftGrip = 2.5f; // per second, while the tyres have let go
    float driftSpeed = 14;  // metres per second: above it hard steering lets the tyres go
    Ref<ParticleSystem> tyreSmoke;

    // The slip above which the vehicle counts as sliding, metres per second.
    static constexpr float kSlideSpeed = 3;

    // Metres per second along the heading (negative backwards).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Metres per second across the heading, positive when travelling right of it.
    float slip() const { return slip_; }
    void setSlip(float slip) { slip_ = slip; }
    // Degrees between the heading (or, reversing, its back) and the travel, positive when
    // travelling right of it; 0 at rest.
    float slipAngle() const;
    // How far the tyres have let go: 0 at full grip, 1 at drift grip.
    float drift() const { return drift_; }
    bool sliding() const { return slip_ > kSlideSpeed || slip_ < -kSlideSpeed; }
    // The travel over the ground, metres per second (world, y 0).
    Vec3 velocity() const;

    void FixedUpdate();
    void OnDisable();

    static void describe(Describe<VehicleController>& d) {
        using C = VehicleController;
        d.base<CharacterHealth>()
            .fields<&C::acceleration, &C::maxSpeed, &C::reverseSpeed, &C::brakeDeceleration,
                    &C::drag, &C::turnRate, &C::inputCanvas, &C::useKeys, &C::speed_, &C::grip,
                    &C::driftGrip, &C::driftSpeed, &C::tyreSmoke, &C::slip_, &C::drift_>();
    }

private:
    struct Pedals {
        float gas = 0, stop = 0, steer = 0;
    };
    Pedals readPedals() const;
    void roll(const Pedals& p, float dt);
    void steer(const Pedals& p, float dt);
    float driftWanted(const Pedals& p) const;
    void smoke();

    float speed_ = 0;
    float slip_ = 0;
    float drift_ = 0;
};

// A car: quick and nimble.
class CarController : public VehicleController {
public:
    static void describe(Describe<CarController>& d) { d.base<VehicleController>(); }
};

// A bus: slower to speed up and to turn, and heavy on its tyres: it grips harder and slides
// less when it does.
class BusController : public VehicleController {
public:
    BusController() {
        acceleration = 5;
        maxSpeed = 14;
        turnRate = 60;
        grip = 28;
        driftGrip = 7;
        driftSpeed = 12;
    }
    static void describe(Describe<BusController>& d) { d.base<VehicleController>(); }
};

// A motorbike, with its rider and the view points its camera can switch between.
class MotorbikeController : public VehicleController {
public:
    Ref<GameObject> rider;
    std::vector<Ref<GameObject>> cameraViews;

    MotorbikeController() {
        acceleration = 10;
        maxSpeed = 24;
        turnRate = 110;
        grip = 24;
        driftGrip = 3;
        driftSpeed = 17;
    }
    static void describe(Describe<MotorbikeController>& d) {
        d.base<VehicleController>()
            .fields<&MotorbikeController::rider, &MotorbikeController::cameraViews>();
    }
};

} // namespace gs
