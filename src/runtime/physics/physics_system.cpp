/*
 * Puts a physics scene behind a system of the world and passes calls on to it. Components get the
 * system through of and register themselves with add; remove takes them out again. Time comes in
 * through fixedStep, while queries and gravity go straight to the scene. The functions in
 * namespace Physics offer the same queries to the game, finding the system from the world they are
 * given.
 */
#include "runtime/physics/physics_system.h"

#include "runtime/physics/scene.h"

namespace gs {

PhysicsSystem::PhysicsSystem(World& world) : scene_(std::make_unique<physics::Scene>(world)) {}

// Defaulted here, where Scene is a complete type, because unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::of(World& world) {
    // The argument is for the constructor, in case the system has to be made first. Code that must
    // not create one, such as a collider's OnDisable, uses world.system and tests for null.
    return world.ensureSystem<PhysicsSystem>(world);
}

void PhysicsSystem::fixedStep(double dt) {
    scene_->step(dt);
}

void PhysicsSystem::add(Rigidbody& body) {
    scene_->add(body);
}
void PhysicsSystem::remove(Rigidbody& body) {
    scene_->remove(body);
}
void PhysicsSystem::add(Collider& collider) {
    scene_->add(collider);
}
void PhysicsSystem::remove(Collider& collider) {
    scene_->remove(collider);
}
void PhysicsSystem::add(ParticleSystem& particles) {
    scene_->add(particles);
}
void PhysicsSystem::remove(ParticleSystem& particles) {
    scene_->remove(particles);
}

Vec3 PhysicsSystem::gravity() const {
    return scene_->gravity();
}
void PhysicsSystem::setGravity(Vec3 gravity) {
    scene_->setGravity(gravity);
}

// Const reaches only as far as the pointer: unique_ptr does not make the Scene itself const.
std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 const QueryOptions& options) const {
    return scene_->raycast(origin, direction, maxDistance, options);
}
std::optional<RaycastHit> PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance,
                                                    const QueryOptions& options) const {
    return scene_->sphereCast(origin, radius, direction, maxDistance, options);
}
// These are plain pointers, not Refs, so one that is kept after its collider is destroyed dangles.
std::vector<Collider*> PhysicsSystem::overlapSphere(Vec3 center, float radius,
                                                    const QueryOptions& options) const {
    return scene_->overlapSphere(center, radius, options);
}

size_t PhysicsSystem::trackedPairs() const {
    return scene_->trackedPairs();
}

// The game's queries ----------------------------------------------------------------------

namespace Physics {

// Goes through of, so a query still has a system to ask in a world where no component has
// registered yet.
std::optional<RaycastHit> raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                                  const QueryOptions& options) {
    return PhysicsSystem::of(world).raycast(origin, direction, maxDistance, options);
}
std::optional<RaycastHit> sphereCast(World& world, Vec3 origin, float radius, Vec3 direction,
                                     float maxDistance, const QueryOptions& options) {
    return PhysicsSystem::of(world).sphereCast(origin, radius, direction, maxDistance, options);
}
std::vector<Collider*> overlapSphere(World& world, Vec3 center, float radius,
                                     const QueryOptions& options) {
    return PhysicsSystem::of(world).overlapSphere(center, radius, options);
}
Vec3 gravity(World& world) {
    return PhysicsSystem::of(world).gravity();
}
void setGravity(World& world, Vec3 gravity) {
    PhysicsSystem::of(world).setGravity(gravity);
}

} // namespace Physics
} // namespace gs
