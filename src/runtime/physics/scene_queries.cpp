// Rays, sweeps and overlaps against the colliders where the last step left them.

#include "runtime/physics/access.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/scene.h"

#include <algorithm>
#include <cmath>

namespace gs::physics {
namespace {

// Answers rays, sphere sweeps and sphere overlaps by handing Bullet a callback that filters and
// collects. QueryOptions become a QueryFilter; needsCollision rejects whole objects early, and
// addSingleResult finds the collider behind each reported hit and asks the filter again. Rays and
// sweeps keep the closest hit, which hitOf turns into a RaycastHit, while overlaps gather every
// accepted collider. The callbacks hold their filter by reference, so it must outlive the query.
bool within(const GameObject* object, const GameObject* tree) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == tree) return true;
    return false;
}

// Shape index inside a compound, when Bullet tells one.
int childOf(const btCollisionWorld::LocalShapeInfo* info) {
    // -1 means that no child was named, as for a body that uses its only collider's shape
    // directly.
    return info ? info->m_triangleIndex : -1;
}

// Keeps the closest accepted hit. result.rec stays null until there is one, which is how castRay
// tells a miss.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    RayResult result;
    btVector3 from, to;
    ClosestRay(const QueryFilter& f, const btVector3& a, const btVector3& b)
        : filter(f), from(a), to(b) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Replaces Bullet's own test of groups and masks: what a ray can meet depends on the
        // filter alone. Objects without contact response are skipped unless triggers are wanted.
        return (filter.hitTriggers || o->hasContactResponse()) && !filter.skipsWhole(*o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderRec* rec = colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // Returning the current fraction leaves the search as it was, so a skipped collider does
        // not hide one behind it.
        if (!rec || filter.skips(*rec)) return m_closestHitFraction;
        // A ray that starts inside a shape does not hit it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        // Shortens the ray for the rest of the search, so that later objects count only when they
        // are closer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        result.rec = rec;
        result.fraction = r.m_hitFraction;
        // Bullet may give the normal in the object's own space; it is then turned into world
        // space.
        result.normal = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        result.point = from.lerp(to, r.m_hitFraction);
        return r.m_hitFraction;
    }
};

// The counterpart of ClosestRay for a moving sphere. Ignored objects are filtered per collider
// here, not as a whole.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    RayResult result;
    explicit ClosestSweep(const QueryFilter& f) : filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return filter.hitTriggers || o->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderRec* rec = colliderOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (!rec || filter.skips(*rec)) return m_closestHitFraction;
        // A sphere that already overlaps a collider at its start does not hit it, as with rays.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        result.rec = rec;
        result.fraction = r.m_hitFraction;
        result.normal = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        // Taken from Bullet rather than interpolated along the path as for rays: the path is that
        // of the sphere's centre, which is a radius away from the surface.
        result.point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Collects a collider once per contact point, so found can hold repeats until overlapSphere
// removes them.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ColliderRec*> found;
    Overlaps(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && (filter.hitTriggers || o->hasContactResponse());
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet also reports points that are near but still apart; only real penetration counts,
        // so merely touching is no overlap.
        if (cp.getDistance() >= 0) return 0;
        // The probe can arrive on either side of the pair; the collider and its child index are
        // taken from the other.
        bool probeIsA = a->getCollisionObject() == probe;
        ColliderRec* rec = probeIsA ? colliderOf(b->getCollisionObject(), indexB)
                                    : colliderOf(a->getCollisionObject(), indexA);
        if (rec && !filter.skips(*rec)) found.push_back(rec);
        return 0;
    }
};

QueryFilter filterOf(const QueryOptions& options) {
    QueryFilter f;
    f.hitTriggers = options.hitTriggers;
    f.ignoreTree = options.ignore;
    f.ignoreTree2 = options.ignoreToo;
    return f;
}

} // namespace

bool QueryFilter::skips(const ColliderRec& rec) const {
    // Needed besides needsCollision, because this looks at the single collider that was hit.
    if (!hitTriggers && rec.trigger) return true;
    const GameObject* o = &rec.collider->gameObject();
    // Matches this exact object only, while the ignored trees also cover everything below their
    // root.
    if (ignoreObject && o == ignoreObject) return true;
    if (ignoreBody && rec.body == ignoreBody) return true;
    return inIgnoredTree(o);
}

bool QueryFilter::inIgnoredTree(const GameObject* o) const {
    return (ignoreTree && within(o, ignoreTree)) || (ignoreTree2 && within(o, ignoreTree2));
}

// A quick test before any shape is examined. False only means undecided: the colliders are then
// checked one by one with skips.
bool QueryFilter::skipsWhole(const btCollisionObject& object) const {
    // The user index says what the user pointer refers to, so it has to be checked before either
    // cast.
    if (object.getUserIndex() == OwnObjectKind)
        return skips(*static_cast<const ColliderRec*>(object.getUserPointer()));
    if (object.getUserIndex() != BodyKind) return false;
    // A body's solids sit on its object or below it: all skipped when its object is.
    const auto& body = *static_cast<const BodyRec*>(object.getUserPointer());
    if (ignoreBody == &body) return true;
    const GameObject* o = &body.rb->gameObject();
    // If the ignored tree starts below the body's object, this is false and only the colliders
    // inside that tree are skipped later.
    return inIgnoredTree(o);
}

std::optional<RayResult> Scene::castRay(const btVector3& from, const btVector3& to,
                                        const QueryFilter& filter) const {
    // A ray without length has no direction to test; a particle at rest asks for one.
    if ((to - from).length2() <= 0) return std::nullopt;
    ClosestRay ray(filter, from, to);
    // Only solids can stop a ray that passes through triggers.
    if (filter.hitTriggers)
        bullet_->rayTest(from, to, ray);
    else
        solids_.rayTest(from, to, ray);
    if (!ray.result.rec) return std::nullopt;
    return ray.result;
}

RaycastHit Scene::hitOf(const ColliderRec& rec, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.collider = rec.collider;
    hit.object = &rec.collider->gameObject();
    // Null for a collider that belongs to no body.
    hit.rigidbody = rec.body ? rec.body->rb : nullptr;
    hit.point = point;
    hit.normal = gs::normalized(normal);
    hit.distance = distance;
    return hit;
}

std::optional<RaycastHit> Scene::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                         const QueryOptions& options) const {
    Vec3 dir = gs::normalized(direction);
    // A zero direction, and a distance that is zero, negative or NaN, count as a miss.
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    // Bullet needs an end point: an endless ray reaches 10 km.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e4f;
    btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    auto r = castRay(from, to, filterOf(options));
    if (!r) return std::nullopt;
    // dir has length 1, so the fraction times the reach is the distance: 0.25 of a reach of 20 is
    // 5.
    return hitOf(*r->rec, fromBt(r->point), fromBt(r->normal), r->fraction * reach);
}

std::optional<RaycastHit> Scene::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                            float maxDistance, const QueryOptions& options) const {
    Vec3 dir = gs::normalized(direction);
    if (dir == Vec3{} || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e4f;
    btSphereShape sphere(radius);
    // A named local because the sweep refers to it until the test is done; a temporary would be
    // gone after the next line.
    QueryFilter filter = filterOf(options);
    ClosestSweep sweep(filter);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * reach));
    bullet_->convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.result.rec) return std::nullopt;
    // The distance is how far the sphere's centre travels before contact, not how far the hit
    // point is from the origin.
    return hitOf(*sweep.result.rec, fromBt(sweep.result.point), fromBt(sweep.result.normal),
                 sweep.result.fraction * reach);
}

std::vector<Collider*> Scene::overlapSphere(Vec3 center, float radius,
                                            const QueryOptions& options) const {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    // Never added to the world: contactTest needs only its shape and transform, and both live
    // until the end of this call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    QueryFilter filter = filterOf(options);
    Overlaps overlaps(filter, &probe);
    bullet_->contactTest(&probe, overlaps);
    // Puts repeats of a collider side by side, as std::unique needs, and makes the order of the
    // result independent of the order in which Bullet found the contacts.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    overlaps.found.erase(std::unique(overlaps.found.begin(), overlaps.found.end()),
                         overlaps.found.end());
    out.reserve(overlaps.found.size());
    for (ColliderRec* rec : overlaps.found)
        out.push_back(rec->collider);
    return out;
}

} // namespace gs::physics
