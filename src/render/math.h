#pragma once
// Small vector, quaternion and matrix types for the renderer only. Matrices are column-major
// (element (row r, column c) at m[c * 4 + r]), as OpenGL takes them.
// World space is Y up and left-handed: X right, Z forward; an unrotated camera looks along +Z.

#include <array>
#include <cmath>

namespace gs::render {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
// A zero vector stays zero.
inline Vec3 normalize(Vec3 a) {
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : a;
}

// Unit quaternion (x, y, z, w); the identity is no rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

Quat operator*(Quat a, Quat b);
// Rotation of `radians` about `axis` (need not be unit length).
Quat angleAxis(float radians, Vec3 axis);
Vec3 rotate(Quat q, Vec3 v);

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 transformPoint(const Mat4& m, Vec3 p);
Mat4 translation(Vec3 t);
Mat4 scaling(Vec3 s);
Mat4 rotation(Quat q);
// Translation * rotation * scale: the world matrix of an object.
Mat4 trs(Vec3 t, Quat r, Vec3 s);
// Inverse of a rigid transform (rotation and translation only).
Mat4 rigidInverse(const Mat4& m);
// OpenGL clip-space projection of a view space that looks along +Z (left-handed).
Mat4 perspective(float fovYRadians, float aspect, float nearPlane, float farPlane);

// Inverse transpose of the upper 3x3 block, column-major; turns object normals into world
// normals under non-uniform scale. A singular block (a zero scale) is returned as it is.
std::array<float, 9> normalMatrix(const Mat4& model);

} // namespace gs::render
