/*
 * Gathers the forces and torques game code asks for into pending sums, and ties a body's
 * registration to the life of its component. Calls made between two steps add up, and the velocity
 * fields are left alone here. Enabling may create the world's PhysicsSystem; disabling and
 * destruction only look for one that exists.
 */
#include "platform/rigidbody.h"

#include "runtime/physics/physics_system.h"

namespace gs {

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        // Mass is read at the call: an acceleration of 3 at mass 2 adds 6, whatever the mass
        // becomes later.
        pendingForce_ += force * mass;
        break;
    case ForceMode::Impulse:
        pendingImpulse_ += force;
        break;
    case ForceMode::VelocityChange:
        pendingImpulse_ += force * mass;
        break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingTorque_ += torque;
        break;
    case ForceMode::Acceleration:
        pendingAngularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        pendingAngularImpulse_ += torque;
        break;
    case ForceMode::VelocityChange:
        pendingAngularVelocityChange_ += torque;
        break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    addForce(force, mode);
    // The lever arm starts at the Transform's position: an offset of (1, 0, 0) and a force of (0,
    // 2, 0) give (0, 0, 2).
    addTorque(cross(worldPoint - transform().position(), force), mode);
}

void Rigidbody::OnEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

Rigidbody::~Rigidbody() {
    if (slot_ < 0) return;
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

void Rigidbody::describe(Describe<Rigidbody>& d) {
    using C = Rigidbody;
    d.fields<&C::mass, &C::drag, &C::angularDrag, &C::useGravity, &C::isKinematic, &C::constraints,
             &C::continuousCollision, &C::velocity, &C::angularVelocity>();
}

GS_COMPONENT(Rigidbody);

} // namespace gs
