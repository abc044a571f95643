#pragma once
// The vehicle kit's drivable vehicles, with the character kit's health (the level reads a
// car's and a bus's health like the robot's). Every physics step a vehicle reads throttle,
// brake and steering from its on-screen controls (`inputCanvas`, while its object is active)
// and, with `useKeys`, from the world's Controls, whose non-zero values win (the pedals are
// left out while controls are set whole); brake reverses from standstill. It moves
// arcade-style over the ground, keeping its height: speed grows by `acceleration` under
// throttle up to `maxSpeed` (`reverseSpeed` backwards), falls by `brakeDeceleration` under
// brake and by `drag` when coasting, and the heading turns by up to `turnRate` degrees per
// second with the steering, scaled by how fast it rolls. Switched off
// (control handed over), a vehicle stands still.

#include "platform/character_health.h"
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

    // Metres per second along the heading (negative backwards).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void FixedUpdate();
    void OnDisable() { speed_ = 0; }

    static void describe(Describe<VehicleController>& d) {
        using C = VehicleController;
        d.base<CharacterHealth>()
            .fields<&C::acceleration, &C::maxSpeed, &C::reverseSpeed, &C::brakeDeceleration,
                    &C::drag, &C::turnRate, &C::inputCanvas, &C::useKeys, &C::speed_>();
    }

private:
    float speed_ = 0;
};

// A car: quick and nimble.
class CarController : public VehicleController {
public:
    static void describe(Describe<CarController>& d) { d.base<VehicleController>(); }
};

// A bus: slower to speed up and to turn.
class BusController : public VehicleController {
public:
    BusController() {
        acceleration = 5;
        maxSpeed = 14;
        turnRate = 60;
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
    }
    static void describe(Describe<MotorbikeController>& d) {
        d.base<VehicleController>()
            .fields<&MotorbikeController::rider, &MotorbikeController::cameraViews>();
    }
};

} // namespace gs
