#pragma once
// The physics of a world, on Bullet: one Bullet step per fixed step (0.02 s), with the
// Transforms of game code read before it and those of dynamic bodies written after it, then
// the particle systems, then the step's callbacks. Created by the first physics component
// that is enabled, or by a query; game code reaches it only through the platform headers.

#include "platform/math.h"
#include "platform/physics_query.h"
#include "platform/world.h"

#include <memory>
#include <optional>
#include <vector>

namespace gs {

class Collider;
class ParticleSystem;
class Rigidbody;

namespace physics {
class Scene;
}

class PhysicsSystem final : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // The world's physics system, made on first use.
    static PhysicsSystem& of(World& world);

    void fixedStep(double dt) override;

    // Registration, from the components' OnEnable, OnDisable and destructors.
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(ParticleSystem& particles);
    void remove(ParticleSystem& particles);

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      const QueryOptions& options) const;
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance, const QueryOptions& options) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         const QueryOptions& options) const;

    // Trigger and contact pairs followed from step to step (for tests and the inspector).
    size_t trackedPairs() const;

    physics::Scene& scene() { return *scene_; }

private:
    std::unique_ptr<physics::Scene> scene_;
};

} // namespace gs
