// Registration of the physics components, and the colliders' shapes and poses that game code
// changed, synced into Bullet before each step.

#include "runtime/physics/scene.h"

#include "platform/log.h"
#include "runtime/physics/access.h"
#include "runtime/physics/convert.h"
#include "runtime/world_impl.h"

#include <algorithm>
#include <cmath>

namespace gs::physics {
namespace {

// Floor for half extents and radii, so that a size or scale of zero still gives Bullet a shape
// with some volume.
constexpr float kMinimumExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr int kAllGroups =
    StaticSolid | StaticTrigger | KinematicSolid | DynamicSolid | BodyTrigger;

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Two colliders with equal keys share one Bullet shape, so everything that shapes the geometry
// must end up in the key. Signs are dropped, since a mirrored scale leaves these shapes the same.
// A box of size (2, 1, 0) at scale (1, -3, 1) gets half extents (1, 1.5, 0.0001).
ShapeKey keyOf(const Collider& c, Vec3 scale) {
    ShapeKey k;
    k.kind = c.kind();
    switch (c.kind()) {
    case Collider::Kind::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        Vec3 s = gs::scale(box.size, scale);
        k.dims = {std::max(std::fabs(s.x) * 0.5f, kMinimumExtent),
                  std::max(std::fabs(s.y) * 0.5f, kMinimumExtent),
                  std::max(std::fabs(s.z) * 0.5f, kMinimumExtent)};
        break;
    }
    case Collider::Kind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, -3)
        // becomes 1.5.
        k.dims = {std::max(std::fabs(sphere.radius) * maxAbs(scale), kMinimumExtent), 0, 0};
        break;
    }
    case Collider::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        int axis = std::clamp(static_cast<int>(capsule.direction), 0, 2);
        float along = std::fabs(axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z);
        // The radius follows the larger of the two scales across the axis, while the height
        // follows the scale along it.
        float across = axis == 0   ? std::max(std::fabs(scale.y), std::fabs(scale.z))
                       : axis == 1 ? std::max(std::fabs(scale.x), std::fabs(scale.z))
                                   : std::max(std::fabs(scale.x), std::fabs(scale.y));
        float r = std::max(std::fabs(capsule.radius) * across, kMinimumExtent);
        // Half the length between the cap centres, caps excluded: height 2 and radius 0.5 at scale
        // 1 leave 0.5. A height below twice the radius would go negative, so it stops at 0 and the
        // capsule becomes a sphere.
        float half = std::max(std::fabs(capsule.height) * along * 0.5f - r, 0.0f);
        k.dims = {r, half, static_cast<float>(axis)};
        break;
    }
    }
    return k;
}

std::unique_ptr<btCollisionShape> shapeOf(const ShapeKey& k) {
    switch (k.kind) {
    case Collider::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(toBt(k.dims));
        float smallest = std::min({k.dims.x, k.dims.y, k.dims.z});
        // The margin shrinks with thin boxes so that it stays a fraction of their thickness: a
        // smallest half extent of 0.1 gets 0.02, and from 0.2 upwards the full 0.04 applies.
        box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
        return box;
    }
    case Collider::Kind::Sphere:
        return std::make_unique<btSphereShape>(k.dims.x);
    case Collider::Kind::Capsule:
        switch (static_cast<int>(k.dims.z)) {
        case 0:
            // Bullet wants the whole length between the cap centres, the key holds half of it.
            return std::make_unique<btCapsuleShapeX>(k.dims.x, k.dims.y * 2);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(k.dims.x, k.dims.y * 2);
        default:
            return std::make_unique<btCapsuleShape>(k.dims.x, k.dims.y * 2);
        }
    }
    return nullptr;
}

// Where a collider's shape sits in the world.
void worldPoseOf(const Collider& c, Vec3 scale, Vec3& position, Quat& rotation) {
    // The centre is scaled first and rotated after, as it is given in the collider's own unscaled
    // space.
    const Transform& t = c.transform();
    rotation = t.rotation();
    position = t.position() + rotation * gs::scale(scale, c.center);
}

// The user index must be checked before the cast, because the user pointer of any other object is
// not a BodyRec.
bool shapeless(const btCollisionObject& o) {
    return o.getUserIndex() == BodyKind &&
           static_cast<const BodyRec*>(o.getUserPointer())->solids.empty();
}

} // namespace

// The kinds each kind is paired with: what can push something or report something.
int maskOf(int group) {
    // The masks must stay symmetric, since PairFilter asks both sides: a group listed here for one
    // kind has to list that kind in return. Static and kinematic solids leave each other out, as
    // neither can be pushed by the other. Dynamic solids and body triggers take the default and
    // pair with every group.
    switch (group) {
    case StaticSolid:
        return DynamicSolid | BodyTrigger;
    case StaticTrigger:
        return DynamicSolid | KinematicSolid | BodyTrigger;
    case KinematicSolid:
        return StaticTrigger | DynamicSolid | BodyTrigger;
    default:
        return kAllGroups;
    }
}

// A child index counts in the order of the body's solids, which matches the compound's children
// once it is rebuilt. An index out of range, such as -1 for a contact that names no child, falls
// back to the first solid. The result is null for an object without a record or a body without
// solids.
ColliderRec* colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == OwnObjectKind)
        return static_cast<ColliderRec*>(object->getUserPointer());
    if (object->getUserIndex() != BodyKind) return nullptr;
    auto* body = static_cast<BodyRec*>(object->getUserPointer());
    if (body->solids.empty()) return nullptr;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->solids.size())
        return body->solids.front();
    return body->solids[static_cast<size_t>(childIndex)];
}

bool Scene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Each side must accept the other's group; one refusal is enough to drop the pair.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A body's own triggers and its compound never pair.
    if (oa->getUserIndex2() != 0 && oa->getUserIndex2() == ob->getUserIndex2()) return false;
    // A body without solid colliders has nothing that could touch.
    if (shapeless(*oa) || shapeless(*ob)) return false;
    // The user index 3 carries the layer, so that the filter needs no record to look it up.
    return layersPair(layerOfIndex(oa->getUserIndex3()), layerOfIndex(ob->getUserIndex3()));
}

Scene::Scene(World& world)
    : world_(world), config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      pairs_(std::make_unique<physics::PairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), config_.get())) {
    // Bodies are flagged to ignore the world's gravity when they are added, so this value does not
    // move them by itself.
    bullet_->setGravity(toBt(gravity_));
    bullet_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Static objects are kept asleep and their boxes updated only when they move.
    bullet_->setForceUpdateAllAabbs(false);
}

Scene::~Scene() {
    // Objects leave the world while it still exists. The records are declared after bullet_ and
    // would otherwise be destroyed before it, leaving the world with pointers to dead objects.
    for (auto& b : bodies_)
        if (b->inWorld) bullet_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object) bullet_->removeCollisionObject(c->object.get());
    // Destroyed here, ahead of the other members, while the dispatcher, broadphase and solver it
    // uses are still alive.
    bullet_.reset();
}

// Registration ---------------------------------------------------------------------------

void Scene::add(Rigidbody& rb) {
    // A slot of zero or more means already registered, so a second call changes nothing. The new
    // body is not put into the Bullet world here; its compound is still empty, and its colliders
    // join when attachments are next resolved.
    if (RigidbodyAccess::slot(rb) >= 0) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &rb;
    rec->ordinal = nextBodyOrdinal_++;
    rec->compound = std::make_unique<btCompoundShape>();
    // The mass of 1 is a placeholder that makes the body dynamic. With no motion state, the pose
    // has to be set on the body directly, as below.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec->compound.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(BodyKind);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex2(rec->ordinal);
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const Transform& t = rb.transform();
    rec->writtenPosition = t.position();
    rec->writtenRotation = t.rotation();
    rec->body->setWorldTransform(toBt(rec->writtenPosition, rec->writtenRotation));
    // The interpolation pose is set along with the real one, so that it does not stay at the pose
    // the body was constructed with.
    rec->body->setInterpolationWorldTransform(rec->body->getWorldTransform());
    rec->kinematic = rb.isKinematic;
    RigidbodyAccess::slot(rb) = static_cast<int32_t>(bodies_.size());
    RigidbodyAccess::sleeping(rb) = false;
    bodies_.push_back(std::move(rec));
    // The colliders below it may now move with it.
    markUnresolved(rb.gameObject());
}

void Scene::markUnresolved(const GameObject& object) {
    // Walks the whole subtree, including parts below another Rigidbody. Those find the same body
    // again, but are built anew because their resolved flag is gone. Colliders that are not
    // registered are passed over, as they have no record.
    for (const auto& c : object.components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || ColliderAccess::slot(*collider) < 0) continue;
        colliders_[static_cast<size_t>(ColliderAccess::slot(*collider))]->resolved = false;
        attachmentsDirty_ = true;
    }
    for (const GameObject* child : object.children())
        markUnresolved(*child);
}

void Scene::remove(Rigidbody& rb) {
    int32_t slot = RigidbodyAccess::slot(rb);
    if (slot < 0) return;
    BodyRec& body = *bodies_[static_cast<size_t>(slot)];
    // The collider records outlive the body, so every pointer to it is cleared before it is
    // destroyed. Triggers also lose their own object, which was built as one that follows this
    // body. The shapes stay held until the next attach releases them through detach.
    for (auto& c : colliders_) {
        if (c->body != &body) continue;
        if (c->object) removeOwnObject(*c);
        c->body = nullptr;
        c->side.bodyObject.reset();
        c->resolved = false;
    }
    body.solids.clear();
    if (body.inWorld) {
        // Neighbours are woken while the body is still in place, otherwise something asleep on top
        // of it would stay hanging in the air.
        wakeTouching(*body.body);
        removeBodyFromWorld(body);
    }
    RigidbodyAccess::slot(rb) = -1;
    // The last record fills the gap, and its component learns the new slot: removing slot 0 of
    // three moves the body in slot 2 to slot 0. Only the owning pointer moves, so Bullet's user
    // pointers to the record remain valid. The check avoids moving the last record onto itself.
    if (static_cast<size_t>(slot) != bodies_.size() - 1) {
        bodies_[static_cast<size_t>(slot)] = std::move(bodies_.back());
        RigidbodyAccess::slot(*bodies_[static_cast<size_t>(slot)]->rb) = slot;
    }
    bodies_.pop_back();
    attachmentsDirty_ = true; // its colliders look for the next body up, or become static
}

void Scene::add(Collider& collider) {
    // Only the record is made here. The body, layer, shape and Bullet object are settled in
    // resolveAttachments, so a collider enabled between steps is not in the Bullet world until the
    // next one.
    if (ColliderAccess::slot(collider) >= 0) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &collider;
    rec->id = nextColliderId_++;
    rec->self = Ref<Collider>(collider);
    rec->side.object = Ref<GameObject>(collider.gameObject());
    ColliderAccess::id(collider) = rec->id;
    ColliderAccess::slot(collider) = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(std::move(rec));
    attachmentsDirty_ = true;
}

void Scene::remove(Collider& collider) {
    int32_t slot = ColliderAccess::slot(collider);
    if (slot < 0) return;
    ColliderRec& rec = *colliders_[static_cast<size_t>(slot)];
    BodyRec* body = rec.body;
    // Must be worked out before detach, which clears both the body and the object.
    bool inCompound = body && !rec.object;
    detach(rec);
    // Rebuilt at once, because detach has already shortened the body's solids. With A, B and C in
    // the compound and A gone, child 1 would still be B, but colliderOf would answer C.
    if (inCompound) rebuildCompound(*body);
    ColliderAccess::slot(collider) = -1;
    ColliderAccess::id(collider) = 0;
    if (static_cast<size_t>(slot) != colliders_.size() - 1) {
        colliders_[static_cast<size_t>(slot)] = std::move(colliders_.back());
        ColliderAccess::slot(*colliders_[static_cast<size_t>(slot)]->collider) = slot;
    }
    colliders_.pop_back();
}

void Scene::add(ParticleSystem& ps) {
    if (ParticleSystemAccess::slot(ps) >= 0) return;
    ParticleSystemAccess::slot(ps) = static_cast<int32_t>(particles_.size());
    particles_.push_back(&ps);
}

void Scene::remove(ParticleSystem& ps) {
    int32_t slot = ParticleSystemAccess::slot(ps);
    if (slot < 0) return;
    ParticleSystemAccess::slot(ps) = -1;
    // Kept in order: the systems step in the order they were enabled.
    particles_.erase(particles_.begin() + slot);
    // Every system behind the gap has moved down by one, so its stored slot has to follow.
    for (size_t i = static_cast<size_t>(slot); i < particles_.size(); ++i)
        ParticleSystemAccess::slot(*particles_[i]) = static_cast<int32_t>(i);
}

void Scene::setGravity(Vec3 g) {
    gravity_ = g;
    bullet_->setGravity(toBt(g));
}

// Attachment -----------------------------------------------------------------------------

BodyRec* Scene::bodyFor(const GameObject& object) const {
    // The search starts at the object itself and the nearest registered body wins. A disabled
    // Rigidbody has no slot and is passed over, so its colliders may belong to a body further up.
    // Null means the collider is static.
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* rb = o->getComponent<Rigidbody>();
        if (rb && RigidbodyAccess::slot(*rb) >= 0)
            return bodies_[static_cast<size_t>(RigidbodyAccess::slot(*rb))].get();
    }
    return nullptr;
}

void Scene::resolveAttachments() {
    // Reparenting is noticed by the version alone, without a call from the components. It makes
    // every collider look for its body again, while attachmentsDirty_ limits the search to the
    // unresolved ones. When neither holds, the step skips the loop.
    uint64_t version = worldImpl(world_).hierarchyVersion;
    if (version != hierarchySeen_) {
        hierarchySeen_ = version;
        hierarchyChanged_ = true;
    }
    if (!attachmentsDirty_ && !hierarchyChanged_) return;
    for (auto& c : colliders_)
        if (hierarchyChanged_ || !c->resolved) attach(*c, bodyFor(c->collider->gameObject()));
    attachmentsDirty_ = hierarchyChanged_ = false;
}

void Scene::attach(ColliderRec& rec, BodyRec* body) {
    bool trigger = rec.collider->isTrigger;
    // The shape counts too: a record without one has nothing in Bullet yet and must be built.
    bool unchanged = rec.resolved && rec.body == body && rec.trigger == trigger && rec.shape;
    rec.poseKnown = false; // its parents may have changed: derive the pose again
    if (unchanged) return;
    // Releases the old shape, object and place in the compound under the old key and body, so it
    // has to run before those fields are overwritten below.
    detach(rec);
    // Resolved from here on: a later change of the hierarchy that leaves its body as it is
    // keeps its Bullet object (and so its pairs) instead of building it again.
    rec.resolved = true;
    rec.body = body;
    rec.trigger = trigger;
    rec.layer = layerOf(*rec.collider);
    if (body) rec.side.bodyObject = Ref<GameObject>(body->rb->gameObject());
    rec.key = keyOf(*rec.collider, rec.collider->transform().lossyScale());
    rec.shape = acquireShape(rec.key);
    if (body && !trigger) {
        const Collider& c = *rec.collider;
        Vec3 scale = c.transform().lossyScale();
        if (&c.gameObject() == &body->rb->gameObject()) {
            rec.position = gs::scale(scale, c.center);
            rec.rotation = Quat::identity();
        } else {
            Vec3 p;
            Quat q;
            worldPoseOf(c, scale, p, q);
            const Transform& bt = body->rb->transform();
            Quat inv = bt.rotation().inverse();
            // The inverse rotation brings the world offset into the body's frame. With an
            // unrotated body at (5, 0, 0), a collider at (5, 2, 0) gets (0, 2, 0). The body's
            // scale is not divided out, so local positions stay in world units.
            rec.position = inv * (p - bt.position());
            rec.rotation = (inv * q).normalized();
        }
        // The place in this list is the child index that contacts and in-place moves rely on, so
        // its order must match the compound's.
        body->solids.push_back(&rec);
        body->compoundDirty = true;
    } else {
        worldPoseOf(*rec.collider, rec.collider->transform().lossyScale(), rec.position,
                    rec.rotation);
        addOwnObject(rec);
    }
}

Layer Scene::layerOf(const Collider& c) const {
    // An unknown name is no reason to drop the collider: it is logged with the valid names and the
    // collider carries on in the default layer.
    if (auto layer = layerNamed(c.layer)) return *layer;
    world_.log().error(c.type().name + " on " + c.gameObject().path() + ": \"" + c.layer +
                       "\" is no collision layer (the layers are " + layerNames() +
                       "); it pairs as \"Default\"");
    return Layer::Default;
}

void Scene::detach(ColliderRec& rec) {
    // The object goes first, as waking its neighbours still reads its shape and pose.
    if (rec.object) removeOwnObject(rec);
    if (rec.body) {
        auto& solids = rec.body->solids;
        auto it = std::find(solids.begin(), solids.end(), &rec);
        if (it != solids.end()) {
            solids.erase(it);
            rec.body->compoundDirty = true;
        }
    }
    if (rec.shape) {
        // The key must be the one the shape was acquired with, otherwise the wrong entry would
        // lose a user.
        releaseShape(rec.key);
        rec.shape = nullptr;
    }
    rec.body = nullptr;
    rec.side.bodyObject.reset();
    rec.resolved = false;
}

btCollisionShape* Scene::acquireShape(const ShapeKey& key) {
    // A missing key creates an entry with no shape and no users, which is then filled. Each call
    // needs one releaseShape with the same key: two equal boxes share a shape with two users, and
    // only the second release retires it.
    SharedShape& shared = shapes_[key];
    if (!shared.shape) shared.shape = shapeOf(key);
    ++shared.users;
    return shared.shape.get();
}

void Scene::releaseShape(const ShapeKey& key) {
    auto it = shapes_.find(key);
    if (it == shapes_.end() || --it->second.users > 0) return;
    // A compound may still point at it until the body is rebuilt in this or the next step.
    retired_.push_back(std::move(it->second.shape));
    shapes_.erase(it);
}

void Scene::addOwnObject(ColliderRec& rec) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(rec.shape);
    object->setUserIndex(OwnObjectKind);
    object->setUserPointer(&rec);
    object->setUserIndex3(static_cast<int>(rec.layer));
    object->setWorldTransform(toBt(rec.position, rec.rotation));
    int flags = object->getCollisionFlags();
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rec.body) {
        // A trigger that moves with a body: always awake, paired with everything.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setUserIndex2(rec.body->ordinal);
        object->setActivationState(DISABLE_DEACTIVATION);
        rec.group = BodyTrigger;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
        rec.group = rec.trigger ? StaticTrigger : StaticSolid;
    }
    object->setCollisionFlags(flags);
    // Everything above comes before this call, since Bullet takes the bounds from the pose and
    // shape, and the pair filter reads the user indices as soon as pairs are looked for.
    bullet_->addCollisionObject(object.get(), rec.group, maskOf(rec.group));
    if (!rec.trigger) rec.solidLeaf = solids_.insert(*object);
    rec.object = std::move(object);
    // A new static object can push or support sleeping bodies. A trigger that belongs to a body is
    // always awake and needs no help to be noticed.
    if (!rec.body) wakeTouching(*rec.object);
}

void Scene::removeOwnObject(ColliderRec& rec) {
    if (!rec.object) return;
    wakeTouching(*rec.object);
    solids_.remove(rec.solidLeaf);
    bullet_->removeCollisionObject(rec.object.get());
    rec.object.reset();
}

// Wakes the sleeping bodies near an object that appears, moves or goes away, so that they
// notice.
void Scene::wakeTouching(const btCollisionObject& object) {
    // Works on bounding boxes, so it may wake a body that is near without touching, which costs
    // little. The box grows by 0.05 on each side, so a body resting with a gap of 0.03 is still
    // found. Static and kinematic bodies are left alone.
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o != self && o->getUserIndex() == BodyKind && !o->isStaticOrKinematicObject())
                o->activate(true);
            return true;
        }
    } waker;
    waker.self = &object;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btVector3 slop(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(lo - slop, hi + slop, waker);
}

// Before the step ------------------------------------------------------------------------

void Scene::syncShape(ColliderRec& rec) {
    const Collider& c = *rec.collider;
    // Solid and trigger colliders are built differently, so a switch means building again. The
    // body is saved first because detach clears it.
    if (c.isTrigger != rec.trigger) {
        BodyRec* body = rec.body;
        detach(rec);
        attach(rec, body);
        return;
    }
    // The pose depends on the collider's transforms and, for a part of a body, the body's.
    uint64_t version = c.transform().poseVersion();
    // A part of a compound is stored relative to its body, so a move of either changes the sum.
    // This holds as long as both versions only count up.
    if (rec.body && !rec.object) version += rec.body->rb->transform().poseVersion();
    bool moved = !rec.poseKnown || version != rec.poseSeen || !(c.center == rec.center);
    Vec3 scale = moved ? c.transform().lossyScale() : rec.scale;
    rec.poseKnown = true;
    rec.poseSeen = version;
    rec.center = c.center;
    rec.scale = scale;
    // Worked out in every step, even without a move, because size, radius and height are plain
    // fields that leave no trace in the pose version.
    ShapeKey key = keyOf(c, scale);
    bool reshaped = !(key == rec.key);
    if (reshaped) {
        // Releasing the last use only retires the old shape. That matters below, where
        // removeOwnObject still reads the bounds of the old object through it.
        releaseShape(rec.key);
        rec.key = key;
        rec.shape = acquireShape(key);
    }
    if (rec.object) {
        if (reshaped) {
            // A new shape needs a new broadphase entry.
            removeOwnObject(rec);
            addOwnObject(rec);
        }
        // The object was added again at its old pose, so a move in the same step is still applied
        // here.
        if (moved) syncOwnPose(rec, scale);
        return;
    }
    if (!rec.body || (!moved && !reshaped)) return;
    Vec3 p;
    Quat q;
    // A moving body changes its version in every step. Taking the local pose straight from the
    // centre and scale gives exactly equal values, so the comparison below stops there. Going
    // through the world pose could round differently and wake the body again and again.
    if (&c.gameObject() == &rec.body->rb->gameObject()) {
        p = gs::scale(scale, c.center);
        q = Quat::identity();
    } else {
        worldPoseOf(c, scale, p, q);
        const Transform& bt = rec.body->rb->transform();
        Quat inv = bt.rotation().inverse();
        p = inv * (p - bt.position());
        q = (inv * q).normalized();
    }
    if (!reshaped && p == rec.position && q == rec.rotation) return;
    rec.position = p;
    rec.rotation = q;
    BodyRec& body = *rec.body;
    auto& solids = body.solids;
    auto at = std::find(solids.begin(), solids.end(), &rec);
    // A move in place needs the same shape, a compound whose children still match the solids, and
    // a body that uses the compound directly as its shape. If any of these fails, the compound is
    // marked for a rebuild instead.
    bool inPlace = !reshaped && !body.compoundDirty && at != solids.end() &&
                   body.body->getCollisionShape() == body.compound.get();
    if (!inPlace) {
        body.compoundDirty = true;
        return;
    }
    // A collider that moves on its body (an animated part): moved in the compound, without
    // taking the body out of the world.
    body.compound->updateChildTransform(static_cast<int>(at - solids.begin()), toBt(p, q), true);
    // A sleeping body would not test its contacts again, although one of its parts has moved.
    body.body->activate(true);
}

void Scene::syncOwnPose(ColliderRec& rec, Vec3 scale) {
    Vec3 p;
    Quat q;
    worldPoseOf(*rec.collider, scale, p, q);
    if (p == rec.position && q == rec.rotation) return;
    bool isStatic = !rec.body;
    // Woken at both ends of the move: first the bodies that lose their support at the old place,
    // then, after the update, those that the object arrives at.
    if (isStatic) wakeTouching(*rec.object);
    rec.position = p;
    rec.rotation = q;
    rec.object->setWorldTransform(toBt(p, q));
    // Bullet skips sleeping objects when it updates boxes, and static ones are kept asleep, so the
    // new box has to be pushed by hand. The tree of solids is separate and needs its own update.
    bullet_->updateSingleAabb(rec.object.get());
    solids_.update(rec.solidLeaf, *rec.object);
    if (isStatic) wakeTouching(*rec.object);
}

void Scene::prepare(float dt) {
    // The order matters: colliders need their bodies before their poses can be made relative to
    // them, and syncShape marks compounds and wakes bodies before the bodies are synced.
    resolveAttachments();
    for (size_t i = 0; i < colliders_.size(); ++i)
        syncShape(*colliders_[i]);
    for (auto& b : bodies_)
        syncBody(*b, dt);
    // Freed only after the bodies have been synced, since until then a compound may still hold a
    // child with one of these shapes.
    retired_.clear();
    forgetTriggerPoints();
}

// Bullet keeps contact points from step to step and drops them only when the shapes part
// along the contact normal. A collider passes through a trigger, so the points made while it
// came in keep a normal that points the wrong way once it is past the middle, and would never
// go. Trigger pairs that are tested again in this step start from no points; pairs that are
// not (both sides asleep) keep theirs, and with them their overlap.
void Scene::forgetTriggerPoints() {
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Two solids keep their points, which Bullet's solver uses to keep resting contacts
        // steady.
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        // A trigger on a body never sleeps, so its pairs are cleared in every step. A static
        // trigger around a sleeping body keeps its points until that body wakes.
        if (a->isActive() || b->isActive()) m->clearManifold();
    }
}

} // namespace gs::physics
