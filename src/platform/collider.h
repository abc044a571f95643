#pragma once
// Colliders: the shapes of objects for contacts, trigger volumes, raycasts and particles.
//
// A collider belongs to the nearest Rigidbody on its object or its parents and moves with it;
// without one it is static (ground, walls, trigger areas): it stays where its Transform puts it,
// and moves only when game code moves that Transform (picked up before the next fixed step).
// Sizes are in the object's local units and scale with the Transform's scale.
//
// A trigger collider has no contacts; it reports OnTriggerEnter, OnTriggerStay (every fixed
// step while overlapping) and OnTriggerExit. Two solid colliders of which at least one belongs
// to a dynamic body report OnCollisionEnter when they begin to touch. A pair reports only when
// at least one side belongs to a Rigidbody (dynamic or kinematic); two static colliders never
// report. Callbacks go to the behaviours of both colliders' objects (and of their Rigidbodies'
// objects, when a collider sits on a child), each told the other collider's object.
//
// Disabling a collider, deactivating its object or destroying it ends its overlaps and contacts
// silently: neither side gets OnTriggerExit. Enabled again while still overlapping, both sides
// get a fresh OnTriggerEnter at the next step.
//
// `layer` names the collider's collision layer: "Default" (the default; pairs with every
// collider), "Enemy" (an enemy's body) or "EnemyShot" (an enemy's bullet). Colliders of the
// layers "Enemy" and "EnemyShot" never pair with each other nor among themselves, so they
// report nothing to each other; each still pairs with every "Default" collider. The layer is
// taken when the collider is enabled.

#include "platform/describe.h"
#include "platform/math.h"
#include "platform/object.h"

#include <cstdint>
#include <string>

namespace gs {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center; // the shape's centre in the object's local space
    std::string layer = "Default";

    // The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Lifecycle: the collider takes part while it is enabled and its object active.
    void OnEnable();
    void OnDisable();
    ~Collider() override;

    static void describe(Describe<Collider>& d);

    enum class Kind { Box, Sphere, Capsule };
    Kind kind() const { return kind_; }

protected:
    explicit Collider(Kind kind) : kind_(kind) {}

private:
    friend struct ColliderAccess;
    Kind kind_;
    uint64_t physicsId_ = 0; // nonzero while registered with the physics system
    int32_t slot_ = -1;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    Vec3 size = Vec3::one(); // full edge lengths
    static void describe(Describe<BoxCollider>& d);
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius = 0.5f; // scaled by the largest of the Transform's scale components
    static void describe(Describe<SphereCollider>& d);
};

// Axis of a capsule in the object's local space.
enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius = 0.5f;
    float height = 2; // end to end, caps included; never less than twice the radius
    CapsuleDirection direction = CapsuleDirection::Y;
    static void describe(Describe<CapsuleCollider>& d);
};

} // namespace gs
