#include "render/draw_list.h"

#include <cmath>
#include <numbers>

namespace gs::render {

Camera Camera::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = normalize(target - eye);
    // Left-handed basis: right = up x forward.
    Vec3 r = normalize(cross(up, f));
    Vec3 u = cross(f, r);
    // Quaternion from the rotation matrix with columns (r, u, f).
    float m00 = r.x, m11 = u.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    Camera c;
    c.position = eye;
    c.rotation = q;
    return c;
}

Mat4 Camera::view() const {
    return rigidInverse(trs(position, rotation, {1, 1, 1}));
}

Mat4 Camera::projection(float aspect) const {
    return perspective(fovYDegrees * std::numbers::pi_v<float> / 180.0f, aspect, nearPlane,
                       farPlane);
}

} // namespace gs::render
