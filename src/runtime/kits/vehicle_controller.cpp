#include "platform/vehicle_controller.h"

#include "platform/input.h"
#include "platform/world.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(VehicleController);
GS_COMPONENT(CarController);
GS_COMPONENT(BusController);
GS_COMPONENT(MotorbikeController);

void VehicleController::FixedUpdate() {
    float dt = time().deltaTime();
    float gas = 0, stop = 0, steer = 0;
    const Input* in = useKeys ? &Input::of(world()) : nullptr;
    // The pedals on screen are the vehicle's own touch controls; set controls leave them out.
    if (auto* canvas = inputCanvas.get();
        canvas && canvas->isActiveAndEnabled() && !(in && in->controlsSet())) {
        gas = canvas->throttle;
        stop = canvas->brake;
        steer = canvas->steering;
    }
    if (in) {
        // Whatever the player's controls ask for wins over the pedals.
        const Controls& c = in->controls();
        if (c.throttle != 0) gas = c.throttle;
        if (c.brake != 0) stop = c.brake;
        if (c.steer != 0) steer = c.steer;
    }
    gas = std::clamp(gas, 0.0f, 1.0f);
    stop = std::clamp(stop, 0.0f, 1.0f);
    steer = std::clamp(steer, -1.0f, 1.0f);

    auto slowDown = [&](float rate) {
        float slow = rate * dt;
        speed_ = speed_ > 0 ? std::max(0.0f, speed_ - slow) : std::min(0.0f, speed_ + slow);
    };
    if (stop > 0 && (gas > 0 || speed_ > 0))
        slowDown(brakeDeceleration * stop); // braking wins over the gas
    else if (stop > 0)
        speed_ -= acceleration * stop * dt; // reversing from standstill
    else if (gas > 0)
        speed_ += acceleration * gas * dt;
    else
        slowDown(drag);
    speed_ = std::clamp(speed_, -reverseSpeed, maxSpeed);

    Transform& t = transform();
    float yaw = t.eulerAngles().y;
    if (maxSpeed > 0) {
        float rolling = std::clamp(speed_ / maxSpeed * 4, -1.0f, 1.0f);
        yaw += steer * turnRate * rolling * dt;
    }
    t.setRotation(Quat::euler(0, yaw, 0));
    t.setPosition(t.position() + ground::directionOf(yaw) * (speed_ * dt));
}

} // namespace gs
