// Particle systems, stepped after the bodies: move, collide by ray against the colliders,
// age, then emit.

#include "runtime/physics/access.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/particle_random.h"
#include "runtime/physics/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gs::physics {
namespace {

// Advances particle systems by one fixed step and creates their new particles. For each system,
// stepParticles first ages and moves the live particles, dropping the expired and the collided,
// then works out how many are due from the rate and from bursts. emitParticles places them in
// world space with sampleShape, after the move, so a new particle first moves in the next step.
// Collisions are only queued in particleEvents_ here. The state of a system is reached by
// reference through ParticleSystemAccess.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A start position and direction in the system's local space.
void sampleShape(const ParticleSystem& ps, ParticleRandom& rng, Vec3& position, Vec3& direction) {
    switch (ps.shape) {
    case ParticleShape::Sphere: {
        // An even draw of z and of the angle around it spreads directions evenly over the sphere;
        // drawing two angles would crowd the poles. Particles start on the surface, not inside.
        float z = 2 * rng.uniform() - 1;
        float phi = kTwoPi * rng.uniform();
        float s = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {s * std::cos(phi), s * std::sin(phi), z};
        position = direction * ps.radius;
        return;
    }
    case ParticleShape::Box:
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order and a
        // seed gives the same box each time.
        position = {(rng.uniform() - 0.5f) * ps.boxSize.x, (rng.uniform() - 0.5f) * ps.boxSize.y,
                    (rng.uniform() - 0.5f) * ps.boxSize.z};
        direction = Vec3::forward();
        return;
    case ParticleShape::Cone:
    default: {
        float phi = kTwoPi * rng.uniform();
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        float r = ps.radius * std::sqrt(rng.uniform());
        position = {r * std::cos(phi), r * std::sin(phi), 0};
        float half = std::clamp(ps.angle, 0.0f, 180.0f) * kDegToRad;
        // Drawing the cosine evenly covers the cap evenly. For an angle of 60 degrees and a draw
        // of 0.5 it is 1 - 0.5 * 0.5 = 0.75, about 41 degrees off the axis.
        float cosTheta = 1 - rng.uniform() * (1 - std::cos(half));
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float psi = kTwoPi * rng.uniform();
        direction = {sinTheta * std::cos(psi), sinTheta * std::sin(psi), cosTheta};
        return;
    }
    }
}

} // namespace

void Scene::stepParticles(double dt) {
    // No callbacks run here, so the list stays as it is while it is walked.
    for (ParticleSystem* ps : particles_)
        stepParticles(*ps, dt);
}

void Scene::stepParticles(ParticleSystem& ps, double stepSeconds) {
    float dt = static_cast<float>(stepSeconds);
    auto& particles = ParticleSystemAccess::particles(ps);
    if (!particles.empty()) {
        Vec3 accel = gravity_ * ps.gravityModifier;
        QueryFilter filter;
        // Particles pass through colliders on their own object and, when it has a body, through
        // that body's solids.
        filter.ignoreObject = &ps.gameObject();
        filter.ignoreBody = ps.collision ? bodyFor(ps.gameObject()) : nullptr;
        // A small allowance so that a lifetime of n steps is n steps despite rounding.
        float lifetime = ps.lifetime - 1e-4f;
        // Survivors are packed to the front in their order. kept never exceeds i, so no particle
        // is overwritten before it is read.
        size_t kept = 0;
        for (size_t i = 0; i < particles.size(); ++i) {
            Particle p = particles[i];
            p.age += dt;
            if (p.age >= lifetime) continue;
            // Velocity is updated before position, so gravity already bends this step's path.
            p.velocity += accel * dt;
            Vec3 next = p.position + p.velocity * dt;
            if (ps.collision) {
                if (auto hit = castRay(toBt(p.position), toBt(next), filter)) {
                    particleEvents_.push_back({EventKind::ParticleCollision, hit->rec->side,
                                               EventSide{Ref<GameObject>(ps.gameObject()), {}}});
                    // Not copied forward: a particle ends at its first hit.
                    continue;
                }
            }
            p.position = next;
            particles[kept++] = p;
        }
        particles.resize(kept);
    }

    int count = 0;
    bool& emitting = ParticleSystemAccess::emitting(ps);
    bool& playing = ParticleSystemAccess::playing(ps);
    if (emitting) {
        double& cycle = ParticleSystemAccess::cycleTime(ps);
        double& carry = ParticleSystemAccess::emitCarry(ps);
        cycle += stepSeconds;
        // The fraction of a particle is carried over. A rate of 30 with a step of 0.02 adds 0.6
        // each time, so five steps emit 0, 1, 0, 1 and 1.
        carry += std::max(0.0f, ps.emissionRate) * stepSeconds;
        double whole = std::floor(carry + 1e-6);
        // The allowance above can round up a sum just short of a whole number, which would leave a
        // carry slightly below zero.
        carry = std::max(0.0, carry - whole);
        count += static_cast<int>(whole);
        // The cycle ends on the step nearest to its duration.
        if (cycle >= ps.duration - 0.5 * stepSeconds) {
            if (ps.looping)
                cycle = 0;
            else
                emitting = false;
        }
    }
    int& burst = ParticleSystemAccess::pendingBurst(ps);
    // Bursts are emitted even when the system has stopped emitting.
    count += burst;
    burst = 0;
    // Stays at zero when maxParticles was lowered below the live count. Particles that do not fit
    // are lost, not kept for a later step.
    int room = std::max(0, ps.maxParticles - static_cast<int>(particles.size()));
    emitParticles(ps, std::min(count, room));
    // A system that has finished emitting still plays until its last particle is gone.
    if (playing && !emitting && !ps.looping && particles.empty()) playing = false;
}

void Scene::emitParticles(ParticleSystem& ps, int count) {
    if (count <= 0) return;
    auto& particles = ParticleSystemAccess::particles(ps);
    // A new seed takes effect at the next emission, before any draw.
    if (ParticleSystemAccess::reseed(ps)) {
        ParticleSystemAccess::rng(ps) = ParticleRandom::seeded(ps.seed);
        ParticleSystemAccess::reseed(ps) = false;
    }
    ParticleRandom rng(ParticleSystemAccess::rng(ps));
    const Transform& t = ps.transform();
    Vec3 origin = t.position();
    Quat rotation = t.rotation();
    for (int i = 0; i < count; ++i) {
        Vec3 local, direction;
        sampleShape(ps, rng, local, direction);
        Particle p;
        // Start values are turned into world space once, so live particles do not follow the
        // object when it moves.
        p.position = origin + rotation * local;
        p.velocity = rotation * direction * ps.startSpeed;
        particles.push_back(p);
    }
    // Without storing the state, each emission would repeat the same draws.
    ParticleSystemAccess::rng(ps) = rng.state();
}

} // namespace gs::physics
