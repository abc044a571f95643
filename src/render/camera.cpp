/*
 * Builds a camera's pose and derives its view and projection matrices.
 */
#include "render/draw_list.h"

#include <numbers>

namespace gs::render {

Camera Camera::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Camera c;
    c.position = eye;
    c.rotation = Quat::lookRotation(target - eye, up);
    return c;
}

Mat4 Camera::view() const {
    // Unit scale leaves only rotation and translation, so the matrix is rigid.
    return rigidInverse(trs(position, rotation, {1, 1, 1}));
}

Mat4 Camera::projection(float aspect) const {
    return perspective(fovYDegrees * std::numbers::pi_v<float> / 180.0f, aspect, nearPlane,
                       farPlane);
}

} // namespace gs::render
