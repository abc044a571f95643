// One fixed step: sync, Bullet, write back, contacts, particles, then the callbacks.

#include "runtime/physics/access.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/scene.h"

#include <algorithm>

namespace gs::physics {

void Scene::step(double dt) {
    prepare(static_cast<float>(dt));
    // One Bullet step of exactly dt: no substeps, no interpolation, the same every run.
    bullet_->stepSimulation(static_cast<btScalar>(dt), 0);
    writeBack();
    gatherContacts();
    stepParticles(dt);
    dispatch();
}

void Scene::writeBack() {
    for (auto& bp : bodies_) {
        BodyRec& body = *bp;
        if (!body.inWorld) continue;
        solids_.update(body.solidLeaf, *body.body);
        Rigidbody& rb = *body.rb;
        btRigidBody& b = *body.body;
        bool& sleeping = RigidbodyAccess::sleeping(rb);
        if (body.kinematic) {
            sleeping = false;
            continue;
        }
        bool active = b.isActive();
        // A body that fell asleep in this step still moved in it.
        bool moved = active || !sleeping;
        sleeping = !active;
        rb.velocity = body.writtenVelocity = fromBt(b.getLinearVelocity());
        rb.angularVelocity = body.writtenAngularVelocity = fromBt(b.getAngularVelocity());
        if (!moved) continue;
        const btTransform& t = b.getWorldTransform();
        Transform& tr = rb.transform();
        tr.setPosition(fromBt(t.getOrigin()));
        tr.setRotation(fromBt(t.getRotation()));
        // What the Transform gives back, so that an unchanged Transform compares equal.
        body.writtenPosition = tr.position();
        body.writtenRotation = tr.rotation();
    }
}

void Scene::gatherContacts() {
    contacts_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Points of one manifold belong to one collider pair unless a side is a compound of
        // several colliders; then each point names its child.
        auto several = [](const btCollisionObject* o) {
            return o->getUserIndex() == BodyKind &&
                   static_cast<const BodyRec*>(o->getUserPointer())->solids.size() > 1;
        };
        bool perPoint = several(o0) || several(o1);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            float distance = pt.getDistance();
            if (!perPoint) {
                for (int k = j + 1; k < points; ++k)
                    distance = std::min(distance, m->getContactPoint(k).getDistance());
            }
            ColliderRec* a = colliderOf(o0, pt.m_index0);
            ColliderRec* b = colliderOf(o1, pt.m_index1);
            if (a && b && a != b) {
                if (a->id > b->id) std::swap(a, b);
                contacts_.push_back({{a->id, b->id}, distance, a, b});
            }
            if (!perPoint) break;
        }
    }
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) {
        return x.key < y.key || (x.key == y.key && x.distance < y.distance);
    });
    candidates_.clear();
    for (size_t i = 0; i < contacts_.size(); ++i) {
        const Contact& c = contacts_[i];
        if (i > 0 && contacts_[i - 1].key == c.key) continue; // the closest point came first
        PairCandidate p;
        p.key = c.key;
        p.distance = c.distance;
        p.trigger = c.a->trigger || c.b->trigger;
        p.colliderA = c.a->self;
        p.colliderB = c.b->self;
        p.sideA = c.a->side;
        p.sideB = c.b->side;
        candidates_.push_back(std::move(p));
    }
    tracker_.update(candidates_);
}

void Scene::dispatch() {
    events_.clear();
    for (auto* list : {&tracker_.enters, &tracker_.stays, &tracker_.exits, &tracker_.collisions,
                       &particleEvents_}) {
        events_.insert(events_.end(), list->begin(), list->end());
        list->clear();
    }
    // Callbacks may enable, disable, create and destroy anything; events_ is not touched by
    // any of that, and each delivery resolves its references again.
    for (size_t i = 0; i < events_.size(); ++i)
        deliver(events_[i], scratch_);
    events_.clear();
}

} // namespace gs::physics
