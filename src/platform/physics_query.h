#pragma once
// Questions game code asks the physics world between steps. They see the colliders as the
// last fixed step left them: colliders enabled, moved or resized by game code since then
// count from the next step (disabled ones are gone at once). Results name objects and
// colliders that are valid until the end of the frame: hold a Ref<T> to keep one longer.

#include "platform/math.h"

#include <limits>
#include <optional>
#include <vector>

namespace gs {

class Collider;
class GameObject;
class Rigidbody;
class World;

struct RaycastHit {
    GameObject* object = nullptr; // the collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with; null when static
    Vec3 point;                     // world space
    Vec3 normal;                    // unit, pointing back towards the ray's origin side
    float distance = 0;             // metres from the origin along the direction
};

struct QueryOptions {
    bool hitTriggers = false;              // trigger colliders are ignored unless this is set
    const GameObject* ignore = nullptr;    // its colliders and those of its children are skipped
    const GameObject* ignoreToo = nullptr; // a second object skipped the same way
};

namespace Physics {

// The nearest collider along the ray from `origin` in `direction` (any length; zero finds
// nothing) within `maxDistance` metres. A collider the ray starts inside is not hit.
std::optional<RaycastHit> raycast(World& world, Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  const QueryOptions& options = {});
// The nearest collider a sphere of `radius` meets as it moves from `origin` along
// `direction` for up to `maxDistance` metres; `point` is where it touches.
std::optional<RaycastHit> sphereCast(World& world, Vec3 origin, float radius, Vec3 direction,
                                     float maxDistance, const QueryOptions& options = {});
// Every collider overlapping a sphere, in the order they were enabled.
std::vector<Collider*> overlapSphere(World& world, Vec3 center, float radius,
                                     const QueryOptions& options = {});

// Gravity of the world, metres per second squared; (0, -9.81, 0) unless changed.
Vec3 gravity(World& world);
void setGravity(World& world, Vec3 gravity);

} // namespace Physics
} // namespace gs
