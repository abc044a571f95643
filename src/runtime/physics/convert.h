/*
 * Copies vectors, quaternions and poses between the two libraries component by component, with no
 * change of axes or units.
 */
#pragma once
// Conversions between the game's vector types and Bullet's.

#include "platform/math.h"

#include <btBulletDynamicsCommon.h>

namespace gs::physics {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vec3 position, Quat rotation) {
    // btTransform takes the rotation first and has no place for a scale.
    return btTransform(toBt(rotation), toBt(position));
}

} // namespace gs::physics
