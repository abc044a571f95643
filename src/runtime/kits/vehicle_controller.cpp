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
    if (auto* canvas = inputCanvas.get(); canvas && canvas->isActiveAndEnabled()) {
        gas = canvas->throttle;
        stop = canvas->brake;
        steer = canvas->steering;
    }
    if (useKeys) {
        const Input& in = Input::of(world());
        if (in.getKey("W") || in.getKey("Up")) gas = 1;
        if (in.getKey("S") || in.getKey("Down")) stop = 1;
        if (in.getKey("D") || in.getKey("Right")) steer = 1;
        if (in.getKey("A") || in.getKey("Left")) steer = -1;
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
