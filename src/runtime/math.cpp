/*
 * Builds, combines and takes apart the rotations and 4x4 matrices used to place things in space.
 * Quaternion functions take and return degrees, while perspective takes radians. In both products
 * the right operand acts first, and points are columns multiplied from the right. The matrix
 * builders write only the entries that differ from a default Mat4, so they depend on that default
 * being the identity.
 */
#include "platform/math.h"

#include <algorithm>
#include <numbers>

namespace gs {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into the range from 0 up to 360: -90 becomes 270. Anything within 1e-4 of a full
// turn becomes 0, because adding 360 to a tiny negative such as -0.00001 rounds to 360 itself.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

} // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = gs::normalized(axis);
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return axisAngle(Vec3::up(), d.y) * axisAngle(Vec3::right(), d.x) *
           axisAngle(Vec3::forward(), d.z);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = gs::normalized(forward);
    if (length(f) < 1e-6f) return identity();
    Vec3 r = gs::normalized(cross(up, f));
    // With up parallel to f the cross product has no length, so the forward axis stands in for up;
    // looking straight up then gives r = (-1, 0, 0).
    if (length(r) < 1e-6f) r = gs::normalized(cross(Vec3::forward(), f));
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch makes s four times one component and divides by it, so the branch is picked to
    // keep that component well away from zero. No turn has trace 3, s = 4 and w = 1; a half turn
    // about y has trace -1 and lands in the m11 branch with y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = qy * qx * qz, worked in double so that pitches close to
    // straight up or down keep their yaw and roll apart.
    double qx = x, qy = y, qz = z, qw = w;
    double sinX = std::clamp(2 * (qw * qx - qy * qz), -1.0, 1.0);
    double yawSin = 2 * (qw * qy + qx * qz), yawCos = 1 - 2 * (qx * qx + qy * qy);
    double ex, ey, ez;
    // Within about 0.06 degrees of straight up or down a float rotation no longer tells yaw
    // from roll; it counts as straight up or down and all of the turn goes to yaw.
    if (std::fabs(sinX) < 0.9999995) {
        // The hypot is the cosine of the pitch. Taking atan2 of sine and cosine keeps precision
        // near 90 degrees, where an arcsine would lose it.
        ex = std::atan2(sinX, std::hypot(yawSin, yawCos));
        ey = std::atan2(yawSin, yawCos);
        ez = std::atan2(2 * (qw * qz + qx * qy), 1 - 2 * (qx * qx + qz * qz));
    } else {
        // Straight down gives -90 here, which the wrapping below reports as 270.
        ex = std::copysign(std::numbers::pi / 2, sinX);
        ey = std::atan2(-2 * (qx * qz - qw * qy), 1 - 2 * (qy * qy + qz * qz));
        ez = 0;
    }
    auto degrees = [](double radians) {
        return wrapDegrees(static_cast<float>(radians * (180.0 / std::numbers::pi)));
    };
    return {degrees(ex), degrees(ey), degrees(ez)};
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-8f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v with two cross products in place of two quaternion products. The shortcut holds only
// for a unit q.
Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and they come out
    // 0 degrees apart. The min below stops a dot rounded above 1 from making acos return NaN.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    }
    return r;
}

// Ignores the bottom row and does not divide by w, so it suits moves, turns and scales but not a
// perspective matrix.
Vec3 transformPoint(const Mat4& m, Vec3 p) {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Mat4 translation(Vec3 t) {
    Mat4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Mat4 scaling(Vec3 s) {
    Mat4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Mat4 rotation(Quat q) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r(0, 0) = 1 - 2 * (yy + zz);
    r(0, 1) = 2 * (xy - wz);
    r(0, 2) = 2 * (xz + wy);
    r(1, 0) = 2 * (xy + wz);
    r(1, 1) = 1 - 2 * (xx + zz);
    r(1, 2) = 2 * (yz - wx);
    r(2, 0) = 2 * (xz - wy);
    r(2, 1) = 2 * (yz + wx);
    r(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

// Same result as translation(t) * rotation(r) * scaling(s). Scaling multiplies whole columns, so
// it acts along the object's own axes before the turn.
Mat4 trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 m = rotation(r);
    for (int row = 0; row < 3; ++row) {
        m(row, 0) *= s.x;
        m(row, 1) *= s.y;
        m(row, 2) *= s.z;
    }
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

// The transpose undoes the 3x3 part only when that part is a pure rotation; m must carry no scale.
Mat4 rigidInverse(const Mat4& m) {
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            r(row, c) = m(c, row);
    }
    for (int row = 0; row < 3; ++row) {
        // Runs after the transpose is complete because it reads those rows. A plain move by (5, 0,
        // 0) gives (-5, 0, 0).
        r(row, 3) = -(r(row, 0) * m(0, 3) + r(row, 1) * m(1, 3) + r(row, 2) * m(2, 3));
    }
    return r;
}

// Looks along +z: w becomes the view depth, and depth runs from -1 at the near plane to 1 at the
// far one. With planes 1 and 3 the two entries are 2 and -3, so z = 1 gives -1 and z = 3 gives 3 /
// 3 = 1.
Mat4 perspective(float fovYRadians, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(fovYRadians * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r(3, 2) = 1.0f;
    r(3, 3) = 0.0f;
    return r;
}

std::array<float, 9> normalMatrix(const Mat4& m) {
    float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    float c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    float det = a * c00 + b * c01 + c * c02;
    // A matrix flattened along some axis has no inverse, so its own 3x3 part is returned, in the
    // same column-major order.
    if (std::fabs(det) < 1e-12f) return {a, d, g, b, e, h, c, f, i};
    float k = 1.0f / det;
    // Inverse transpose = cofactor matrix / det; stored column-major.
    float c10 = c * h - b * i, c11 = a * i - c * g, c12 = b * g - a * h;
    float c20 = b * f - c * e, c21 = c * d - a * f, c22 = a * e - b * d;
    return {c00 * k, c10 * k, c20 * k, c01 * k, c11 * k, c21 * k, c02 * k, c12 * k, c22 * k};
}

} // namespace gs
