#include "platform/vehicle_controller.h"

#include "platform/input.h"
#include "platform/world.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gs {

GS_COMPONENT(VehicleController);
GS_COMPONENT(CarController);
GS_COMPONENT(BusController);
GS_COMPONENT(MotorbikeController);

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Drift share lost per second once nothing holds the tyres off their grip.
constexpr float kGripReturn = 2;
} // namespace

float VehicleController::slipAngle() const {
    if (speed_ == 0 && slip_ == 0) return 0;
    return std::atan2(slip_, std::abs(speed_)) * kDegrees;
}

Vec3 VehicleController::velocity() const {
    float yaw = transform().eulerAngles().y;
    return ground::directionOf(yaw) * speed_ + ground::directionOf(yaw + 90) * slip_;
}

void VehicleController::OnDisable() {
    speed_ = 0;
    slip_ = 0;
    drift_ = 0;
    if (auto* s = tyreSmoke.get(); s && s->isEmitting()) s->stop();
}

VehicleController::Pedals VehicleController::readPedals() const {
    Pedals p;
    const Input* in = useKeys ? &Input::of(world()) : nullptr;
    // The pedals on screen are the vehicle's own touch controls; set controls leave them out.
    if (auto* canvas = inputCanvas.get();
        canvas && canvas->isActiveAndEnabled() && !(in && in->controlsSet())) {
        p.gas = canvas->throttle;
        p.stop = canvas->brake;
        p.steer = canvas->steering;
    }
    if (in) {
        // Whatever the player's controls ask for wins over the pedals.
        const Controls& c = in->controls();
        if (c.throttle != 0) p.gas = c.throttle;
        if (c.brake != 0) p.stop = c.brake;
        if (c.steer != 0) p.steer = c.steer;
    }
    p.gas = std::clamp(p.gas, 0.0f, 1.0f);
    p.stop = std::clamp(p.stop, 0.0f, 1.0f);
    p.steer = std::clamp(p.steer, -1.0f, 1.0f);
    return p;
}

void VehicleController::roll(const Pedals& p, float dt) {
    auto slowDown = [&](float rate) {
        float slow = rate * dt;
        speed_ = speed_ > 0 ? std::max(0.0f, speed_ - slow) : std::min(0.0f, speed_ + slow);
    };
    if (p.stop > 0 && (p.gas > 0 || speed_ > 0))
        slowDown(brakeDeceleration * p.stop); // braking wins over the gas
    else if (p.stop > 0)
        speed_ -= acceleration * p.stop * dt; // reversing from standstill
    else if (p.gas > 0)
        speed_ += acceleration * p.gas * dt;
    else
        slowDown(drag);
    speed_ = std::clamp(speed_, -reverseSpeed, maxSpeed);
}

// 1 when the tyres should let go altogether: hard steering near the top speed, or the brake
// held while steering forward.
float VehicleController::driftWanted(const Pedals& p) const {
    float hard = std::clamp((std::abs(p.steer) - 0.5f) * 2, 0.0f, 1.0f);
    float fast = maxSpeed > driftSpeed
                     ? std::clamp((speed_ - driftSpeed) / (maxSpeed - driftSpeed), 0.0f, 1.0f)
                     : (speed_ >= driftSpeed ? 1.0f : 0.0f);
    float handbrake = speed_ > 0 ? p.stop * std::abs(p.steer) : 0;
    return std::max(hard * fast, handbrake);
}

void VehicleController::steer(const Pedals& p, float dt) {
    Transform& t = transform();
    float turned = 0;
    if (maxSpeed > 0) {
        float rolling = std::clamp(speed_ / maxSpeed * 4, -1.0f, 1.0f);
        turned = p.steer * turnRate * rolling * dt;
    }
    float yaw = t.eulerAngles().y + turned;

    // The travel keeps its direction while the heading turns under it.
    float c = std::cos(turned / kDegrees), s = std::sin(turned / kDegrees);
    float forward = speed_ * c + slip_ * s;
    float side = slip_ * c - speed_ * s;

    float wanted = driftWanted(p);
    drift_ = wanted >= drift_ ? wanted : std::max(wanted, drift_ - kGripReturn * dt);
    float tyres = std::max(0.0f, grip + (driftGrip - grip) * drift_);
    float kept = side * std::exp(-tyres * dt);
    // Gripping tyres turn what they take from the slip into roll; sliding ones scrub it.
    // A vehicle sliding more than it rolls is not pushed along by its slide.
    float handed = (side * side - kept * kept) * (1 - drift_);
    if (handed > 0 && std::abs(forward) > std::abs(side))
        forward = std::copysign(std::sqrt(forward * forward + handed), forward);
    slip_ = kept;
    // Over the ground no faster than the top speed: a slide bleeds the roll.
    float top = forward > 0 ? maxSpeed : reverseSpeed;
    if (forward * forward + slip_ * slip_ > top * top)
        forward = std::copysign(std::sqrt(std::max(0.0f, top * top - slip_ * slip_)), forward);
    speed_ = forward;

    t.setRotation(Quat::euler(0, yaw, 0));
    t.setPosition(t.position() + ground::directionOf(yaw) * (speed_ * dt) +
                  ground::directionOf(yaw + 90) * (slip_ * dt));
}

void VehicleController::smoke() {
    ParticleSystem* s = tyreSmoke.get();
    if (!s) return;
    if (sliding() && !s->isEmitting())
        s->play();
    else if (!sliding() && s->isEmitting())
        s->stop();
}

void VehicleController::FixedUpdate() {
    float dt = time().deltaTime();
    Pedals p = readPedals();
    roll(p, dt);
    steer(p, dt);
    smoke();
}

} // namespace gs
