#include "runtime/physics/solid_tree.h"

namespace gs::physics {
namespace {

// How far a leaf's box reaches beyond its object's, so that an object moving a little does
// not rebuild its branch of the tree every step.
constexpr btScalar kLeafMargin = 0.05f;

btDbvtVolume boxOf(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
}

// Tests each leaf the ray passes as Bullet's world ray test does.
struct RayVisitor : btDbvt::ICollide {
    btTransform from, to;
    btCollisionWorld::RayResultCallback& callback;
    RayVisitor(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& cb)
        : from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b), callback(cb) {}

    void Process(const btDbvtNode* leaf) override {
        if (callback.m_closestHitFraction == 0) return; // nothing can come closer
        auto* object = static_cast<btCollisionObject*>(leaf->data);
        if (!callback.needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
    }
};

} // namespace

btDbvtNode* SolidTree::insert(btCollisionObject& object) {
    return tree_.insert(boxOf(object), &object);
}

void SolidTree::remove(btDbvtNode*& leaf) {
    if (!leaf) return;
    tree_.remove(leaf);
    leaf = nullptr;
}

void SolidTree::update(btDbvtNode* leaf, const btCollisionObject& object) {
    if (!leaf) return;
    btDbvtVolume box = boxOf(object);
    tree_.update(leaf, box, kLeafMargin);
}

void SolidTree::rayTest(const btVector3& from, const btVector3& to,
                        btCollisionWorld::RayResultCallback& callback) const {
    RayVisitor visitor(from, to, callback);
    btDbvt::rayTest(tree_.m_root, from, to, visitor);
}

} // namespace gs::physics
