#pragma once
// The solid collision objects (static solids and bodies with solid colliders) in a tree of
// their own, for the rays that only solids stop: sight lines, particles and every query that
// skips triggers. Such a ray then walks only what can stop it, not the crowd of trigger
// volumes (enemies, shots, pick-ups) that Bullet's broadphase holds beside the solids.
//
// Each leaf is boxed as Bullet's broadphase boxes the object, so the tree agrees with the
// world as the last step left it.

#include <btBulletDynamicsCommon.h>

namespace gs::physics {

class SolidTree {
public:
    SolidTree() = default;
    SolidTree(const SolidTree&) = delete;
    SolidTree& operator=(const SolidTree&) = delete;

    // `object` must be in the Bullet world (it has a broadphase box).
    btDbvtNode* insert(btCollisionObject& object);
    // Clears `leaf`; a null leaf is left alone.
    void remove(btDbvtNode*& leaf);
    // After the object's broadphase box changed; small moves inside the leaf's margin cost
    // nothing.
    void update(btDbvtNode* leaf, const btCollisionObject& object);

    // Bullet's ray test, against the solids only.
    void rayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& callback) const;

private:
    btDbvt tree_;
};

} // namespace gs::physics
