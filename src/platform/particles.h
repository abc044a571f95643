#pragma once
// Particle systems: points emitted from a simple shape, moving in world space in the fixed
// steps. With `collision` on, a particle that reaches a solid collider dies there and reports
// once: OnParticleCollision goes to the behaviours of the object hit (told the particle
// system's object) and to those of the particle system's object (told the object hit).
// Particles pass through trigger colliders and through the colliders of the particle system's
// own object and of the body that object moves with. Emission is random but repeatable: the
// same seed and the same steps give the same particles.

#include "platform/describe.h"
#include "platform/math.h"
#include "platform/object.h"

#include <cstdint>
#include <vector>

namespace gs {

enum class ParticleShape : int {
    Cone = 0,   // from a disc of `radius` at the object, within `angle` of its forward axis
    Sphere = 1, // from the object's position, in every direction, starting `radius` out
    Box = 2,    // from anywhere in a box of `boxSize` at the object, along its forward axis
};

struct Particle {
    Vec3 position; // world space, metres
    Vec3 velocity; // metres per second
    float age = 0; // seconds since emission
};

class ParticleSystem final : public Behaviour {
public:
    bool playOnAwake = true;   // plays whenever the system is enabled
    bool looping = true;       // emits for ever; otherwise for `duration` seconds per play
    float duration = 5;        // seconds
    float emissionRate = 10;   // particles per second while emitting
    float lifetime = 5;        // seconds each particle lives
    float startSpeed = 5;      // metres per second along the emission direction
    float gravityModifier = 0; // multiple of the world's gravity acting on the particles
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25; // cone half-angle, degrees
    float radius = 1; // cone base or sphere radius, metres
    Vec3 boxSize = Vec3::one();
    int maxParticles = 1000; // emission pauses while this many are alive
    bool collision = false;
    int seed = 1; // the random sequence restarts from it at the first step after play()

    // Starts emitting from the beginning of a cycle; particles still alive stay.
    void play();
    // Stops emitting; particles alive live out their lifetime.
    void stop();
    // Removes every particle alive.
    void clear();
    // Emits `count` particles at the next fixed step, playing or not.
    void emit(int count);

    // From play() until stop(), or, without looping, until the duration has passed and the
    // last particle has died.
    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The particles alive. Transient: changes at every fixed step.
    const std::vector<Particle>& particles() const { return particles_; }

    // Lifecycle: plays on enable when `playOnAwake`; disabling stops and clears.
    void OnEnable();
    void OnDisable();
    ~ParticleSystem() override;

    static void describe(Describe<ParticleSystem>& d);

private:
    friend struct ParticleSystemAccess;
    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool reseed_ = true;
    double cycleTime_ = 0; // seconds since play()
    double emitCarry_ = 0; // fraction of a particle owed to the next step
    int pendingBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    int32_t slot_ = -1;
};

} // namespace gs
