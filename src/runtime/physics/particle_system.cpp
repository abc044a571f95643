/*
 * Holds the play state of a particle system and keeps it registered with the physics system while
 * enabled. play, stop and emit only set flags and counters; no particle is made or moved here.
 * Disabling also drops the particles and any waiting burst.
 */
#include "platform/particles.h"
#include "runtime/physics/physics_system.h"

namespace gs {

void ParticleSystem::play() {
    // While it is emitting, a second play neither reseeds nor restarts the cycle.
    if (emitting_) return;
    reseed_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    playing_ = emitting_ = true;
}

// Leaves the particles that are already out; clear drops those.
void ParticleSystem::stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Requests add up, so emit(5) and emit(3) in a row add 8; zero or a negative count is ignored.
    if (count > 0) pendingBurst_ += count;
}

bool ParticleSystem::isPlaying() const {
    return playing_;
}

void ParticleSystem::OnEnable() {
    PhysicsSystem::of(world()).add(*this);
    if (playOnAwake) play();
}

void ParticleSystem::OnDisable() {
    stop();
    clear();
    pendingBurst_ = 0;
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

ParticleSystem::~ParticleSystem() {
    // A negative slot means it is not registered.
    if (slot_ < 0) return;
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    using C = ParticleSystem;
    d.fields<&C::playOnAwake, &C::looping, &C::duration, &C::emissionRate, &C::lifetime,
             &C::startSpeed, &C::gravityModifier, &C::shape, &C::angle, &C::radius, &C::boxSize,
             &C::maxParticles, &C::collision, &C::seed>()
        .operations<&C::play, &C::stop, &C::clear>();
}

GS_COMPONENT(ParticleSystem);

} // namespace gs
