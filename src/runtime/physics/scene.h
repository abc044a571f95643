#pragma once
// The Bullet world behind PhysicsSystem and the records that tie components to it.
//
// Every solid collider of a Rigidbody is a child of that body's compound shape; every other
// collider (static, or a trigger) has a collision object of its own, which for a trigger of a
// body follows the body. Bullet objects point back at their records; records point at their
// components only while those are registered (OnEnable to OnDisable or destruction).

#include "platform/collider.h"
#include "platform/particles.h"
#include "platform/physics_query.h"
#include "platform/rigidbody.h"
#include "runtime/physics/events.h"
#include "runtime/physics/layers.h"
#include "runtime/physics/pair_cache.h"
#include "runtime/physics/pair_tracker.h"
#include "runtime/physics/solid_tree.h"

#include <btBulletDynamicsCommon.h>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace gs::physics {

// Collision groups: which kinds of collision object Bullet pairs up at all. Only pairs that
// can report something, or that push each other, are looked at (see kMasks in scene.cpp).
enum Group : int {
    StaticSolid = 1,
    StaticTrigger = 2,
    KinematicSolid = 4,
    DynamicSolid = 8,
    BodyTrigger = 16,
};

// What a Bullet object's user index says its user pointer is: a ColliderRec or a BodyRec.
enum UserKind : int { OwnObjectKind = 1, BodyKind = 2 };

// The groups a collision object of `group` is paired with.
int maskOf(int group);

// The scaled dimensions a collider's Bullet shape was built with.
struct ShapeKey {
    Collider::Kind kind = Collider::Kind::Box;
    Vec3 dims; // box: half extents; sphere: radius; capsule: radius, half length, axis
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    friend bool operator<(const ShapeKey& a, const ShapeKey& b) {
        auto tie = [](const ShapeKey& k) {
            return std::tuple(static_cast<int>(k.kind), k.dims.x, k.dims.y, k.dims.z);
        };
        return tie(a) < tie(b);
    }
};

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    uint64_t id = 0;
    Ref<Collider> self;
    EventSide side;          // who hears this collider's events: its object and its body's object
    BodyRec* body = nullptr; // the body it moves with, once resolved
    bool resolved = false;
    bool trigger = false;         // as built
    Layer layer = Layer::Default; // as built
    ShapeKey key;
    btCollisionShape* shape = nullptr; // shared by every collider of the same key
    // Static and trigger colliders: their own object, in the world.
    std::unique_ptr<btCollisionObject> object;
    btDbvtNode* solidLeaf = nullptr; // a static solid's place in the scene's SolidTree
    int group = 0;
    // The pose last given to `object` (world), or to the compound child (body-local).
    Vec3 position;
    Quat rotation;
    // What that pose was derived from: while the transforms' pose versions and the centre
    // are the same, the pose and scale are still good and are not worked out again.
    bool poseKnown = false;
    uint64_t poseSeen = 0;
    Vec3 center;
    Vec3 scale;
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    int ordinal = 0; // shared by the body's own trigger objects: pairs among them are skipped
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    btDbvtNode* solidLeaf = nullptr;  // while in the world with solid colliders
    std::vector<ColliderRec*> solids; // the compound's children, in order
    bool compoundDirty = true;
    bool inWorld = false;
    bool massWarned = false;
    // As last applied to Bullet.
    float mass = -1;
    bool kinematic = false;
    Vec3 gravity;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = -1, angularDrag = -1;
    bool ccd = false;
    bool ccdDirty = true;
    // What the Transform and the velocity fields held after Bullet last wrote them.
    Vec3 writtenPosition;
    Quat writtenRotation;
    Vec3 writtenVelocity, writtenAngularVelocity;
};

// Which colliders a query or a particle passes through.
struct QueryFilter {
    bool hitTriggers = false;
    const GameObject* ignoreTree = nullptr;   // and its descendants
    const GameObject* ignoreTree2 = nullptr;  // and its descendants
    const GameObject* ignoreObject = nullptr; // this object only
    const BodyRec* ignoreBody = nullptr;
    bool skips(const ColliderRec& rec) const;
    // Whether every collider of a Bullet object is skipped, known before testing its shape.
    bool skipsWhole(const btCollisionObject& object) const;
    // Whether `o` lies in one of the ignored trees.
    bool inIgnoredTree(const GameObject* o) const;
};

struct RayResult {
    ColliderRec* rec = nullptr;
    float fraction = 1;
    btVector3 point, normal;
};

// Which collider a Bullet contact or hit belongs to.
ColliderRec* colliderOf(const btCollisionObject* object, int childIndex);

class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(ParticleSystem& particles);
    void remove(ParticleSystem& particles);

    // One fixed step: sync from game code, Bullet, write back, particles, callbacks.
    void step(double dt);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      const QueryOptions& options) const;
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance, const QueryOptions& options) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         const QueryOptions& options) const;

    size_t trackedPairs() const { return tracker_.tracked(); }
    btDiscreteDynamicsWorld& bullet() { return *bullet_; }

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    struct Contact {
        PairKey key;
        float distance;
        ColliderRec* a;
        ColliderRec* b;
    };

    // Before the step.
    void prepare(float dt);
    void resolveAttachments();
    void markUnresolved(const GameObject& object);
    void attach(ColliderRec& rec, BodyRec* body);
    void detach(ColliderRec& rec);
    Layer layerOf(const Collider& collider) const;
    void syncShape(ColliderRec& rec);
    void addOwnObject(ColliderRec& rec);
    void removeOwnObject(ColliderRec& rec);
    void syncOwnPose(ColliderRec& rec, Vec3 scale);
    void rebuildCompound(BodyRec& body);
    void addBodyToWorld(BodyRec& body);
    void removeBodyFromWorld(BodyRec& body);
    void syncBody(BodyRec& body, float dt);
    void applyMass(BodyRec& body);
    void wakeTouching(const btCollisionObject& object);
    void forgetTriggerPoints();

    // After the step.
    void writeBack();
    void gatherContacts();
    void stepParticles(double dt);
    void stepParticles(ParticleSystem& ps, double dt);
    void emitParticles(ParticleSystem& ps, int count);
    void dispatch();

    BodyRec* bodyFor(const GameObject& object) const;

    std::optional<RayResult> castRay(const btVector3& from, const btVector3& to,
                                     const QueryFilter& filter) const;
    static RaycastHit hitOf(const ColliderRec& rec, Vec3 point, Vec3 normal, float distance);

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<physics::PairCache> pairs_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet_;
    PairFilter filter_;
    SolidTree solids_;

    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<ParticleSystem*> particles_;
    // Bullet shapes by their dimensions, shared, with the number of colliders using each.
    struct SharedShape {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    std::map<ShapeKey, SharedShape> shapes_;
    btCollisionShape* acquireShape(const ShapeKey& key);
    void releaseShape(const ShapeKey& key);
    // Shapes no collider uses any more, kept until the compounds that used them are rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    uint64_t nextColliderId_ = 1;
    int nextBodyOrdinal_ = 1;
    bool attachmentsDirty_ = false; // some collider must find its body again
    bool hierarchyChanged_ = false; // every collider must (the hierarchy changed)
    uint64_t hierarchySeen_ = 0;

    PairTracker tracker_;
    std::vector<Contact> contacts_;
    std::vector<PairCandidate> candidates_;
    std::vector<Event> particleEvents_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> scratch_;
};

} // namespace gs::physics
