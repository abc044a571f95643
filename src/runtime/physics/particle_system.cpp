#include "platform/particles.h"
#include "runtime/physics/physics_system.h"

namespace gs {

void ParticleSystem::play() {
    if (emitting_) return;
    reseed_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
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
    if (slot_ < 0) return;
    if (auto* s = world().system<PhysicsSystem>()) s->remove(*this);
}

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("shape", &ParticleSystem::shape)
        .field("angle", &ParticleSystem::angle)
        .field("radius", &ParticleSystem::radius)
        .field("boxSize", &ParticleSystem::boxSize)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("collision", &ParticleSystem::collision)
        .field("seed", &ParticleSystem::seed)
        .operation("play", &ParticleSystem::play)
        .operation("stop", &ParticleSystem::stop)
        .operation("clear", &ParticleSystem::clear);
}

GS_COMPONENT(ParticleSystem);

} // namespace gs
