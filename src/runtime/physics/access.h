/*
 * Opens private fields of rigidbodies, colliders and particle systems to the physics code through
 * static functions, with no state of its own. Apart from one const overload, the functions return
 * references, so a caller reads and writes the component's field in place. Such a reference is
 * good only while the component lives.
 */
#pragma once
// The physics system's way to the private bookkeeping of the physics components.

#include "platform/collider.h"
#include "platform/particles.h"
#include "platform/rigidbody.h"

namespace gs {

struct RigidbodyAccess {
    static int32_t& slot(Rigidbody& b) { return b.slot_; }
    static Vec3& pendingForce(Rigidbody& b) { return b.pendingForce_; }
    static Vec3& pendingTorque(Rigidbody& b) { return b.pendingTorque_; }
    static Vec3& pendingImpulse(Rigidbody& b) { return b.pendingImpulse_; }
    static Vec3& pendingAngularImpulse(Rigidbody& b) { return b.pendingAngularImpulse_; }
    static Vec3& pendingAngularAcceleration(Rigidbody& b) { return b.pendingAngularAcceleration_; }
    static Vec3& pendingAngularVelocityChange(Rigidbody& b) {
        return b.pendingAngularVelocityChange_;
    }
    static bool& wakeRequested(Rigidbody& b) { return b.wakeRequested_; }
    static bool& sleeping(Rigidbody& b) { return b.sleeping_; }
};

struct ColliderAccess {
    // Negative while the collider is not registered; its destructor then has nothing to remove.
    static int32_t& slot(Collider& c) { return c.slot_; }
    static uint64_t& id(Collider& c) { return c.physicsId_; }
    // Gives a copy for code that only compares ids, as the pair tracker does to see whether a
    // collider is still the one it recorded.
    static uint64_t id(const Collider& c) { return c.physicsId_; }
};

struct ParticleSystemAccess {
    static int32_t& slot(ParticleSystem& p) { return p.slot_; }
    static std::vector<Particle>& particles(ParticleSystem& p) { return p.particles_; }
    static uint64_t& rng(ParticleSystem& p) { return p.rng_; }
    static bool& reseed(ParticleSystem& p) { return p.reseed_; }
    static double& cycleTime(ParticleSystem& p) { return p.cycleTime_; }
    static double& emitCarry(ParticleSystem& p) { return p.emitCarry_; }
    static int& pendingBurst(ParticleSystem& p) { return p.pendingBurst_; }
    static bool& playing(ParticleSystem& p) { return p.playing_; }
    static bool& emitting(ParticleSystem& p) { return p.emitting_; }
};

} // namespace gs
