#pragma once
// Rigid bodies. A Rigidbody makes its object and the colliders on it and its children move
// under gravity, forces and contacts (a dynamic body), or, when kinematic, follow its Transform
// and push dynamic bodies without being pushed itself. Units: metres, kilograms, seconds,
// radians for angular velocity. Changes made by game code take effect at the next fixed step.

#include "platform/describe.h"
#include "platform/math.h"
#include "platform/object.h"

#include <cstdint>

namespace gs {

// Axes along which a body does not move and about which it does not turn (world axes).
// Flags combine with |; a scene file writes the sum of the values.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}

// How addForce and addTorque read their vector.
enum class ForceMode : int {
    Force = 0,          // newtons, applied over the next step: the change depends on mass
    Acceleration = 1,   // metres per second squared over the next step, whatever the mass
    Impulse = 2,        // newton seconds, at once: the change depends on mass
    VelocityChange = 3, // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    float mass = 1;            // kilograms; values below 0.0001 are raised to it, with a warning
    float drag = 0;            // each step the speed is divided by (1 + drag * step seconds)
    float angularDrag = 0.05f; // the same for the turning speed
    bool useGravity = true;
    bool isKinematic = false; // follows its Transform; ignores forces, gravity and contacts
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Sweeps the body so that fast motion cannot skip thin colliders (for a body of one
    // collider centred on its object, the usual projectile; others rely on their contacts).
    bool continuousCollision = false;
    // World axes. Read after each step; a value written by game code replaces the body's
    // velocity at the next step (frozen axes stay 0). Kinematic bodies ignore both.
    Vec3 velocity;        // metres per second
    Vec3 angularVelocity; // radians per second

    // Forces and torques add up until the next fixed step, then apply to that step only.
    // Kinematic bodies ignore them. Frozen axes ignore their part.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force, plus the torque it makes about the body's origin.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    void freeze(RigidbodyConstraints axes) { constraints = constraints | axes; }
    void unfreeze(RigidbodyConstraints axes) { constraints = constraints & ~axes; }
    void freezeAll() { constraints = RigidbodyConstraints::FreezeAll; }
    // True when every axis in `axes` is frozen.
    bool isFrozen(RigidbodyConstraints axes) const { return (constraints & axes) == axes; }

    // A body at rest for a while sleeps (it costs nothing and does not move) until something
    // touches it, a force or velocity is given to it, or wakeUp() is called.
    bool isSleeping() const { return sleeping_; }
    void wakeUp() { wakeRequested_ = true; }

    // Lifecycle: the body takes part in the simulation while its object is active.
    void OnEnable();
    void OnDisable();
    ~Rigidbody() override;

    static void describe(Describe<Rigidbody>& d);

private:
    friend struct RigidbodyAccess;
    Vec3 pendingForce_, pendingTorque_;           // newtons, newton metres
    Vec3 pendingImpulse_, pendingAngularImpulse_; // newton seconds, newton metre seconds
    // Turning asked for whatever the inertia: radians per second squared, radians per second.
    Vec3 pendingAngularAcceleration_, pendingAngularVelocityChange_;
    bool wakeRequested_ = false;
    bool sleeping_ = false;
    int32_t slot_ = -1; // position in the physics system while registered
};

} // namespace gs
