#pragma once
// Small vector, rotation and matrix types: positions (metres), rotations, screen points and
// the matrices the renderer draws with. One set for the whole game, the world and the window.
// World space is Y up and left-handed: X right, Z forward; an unrotated camera looks along +Z.
// Euler angles are in degrees, applied Z, then X, then Y (roll, pitch, yaw) as scene files
// and designers write them.

#include <array>
#include <cmath>
#include <cstddef>

namespace gs {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3, Vec3) = default;

    static Vec3 zero() { return {0, 0, 0}; }
    static Vec3 one() { return {1, 1, 1}; }
    static Vec3 up() { return {0, 1, 0}; }
    static Vec3 forward() { return {0, 0, 1}; }
    static Vec3 right() { return {1, 0, 0}; }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline float distance(Vec3 a, Vec3 b) {
    return length(a - b);
}
inline Vec3 normalized(Vec3 a) {
    float l = length(a);
    return l > 1e-6f ? a / l : Vec3{};
}
inline Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Unit quaternion rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    // Degrees; rotates about Z, then X, then Y.
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Rotation that looks along forward with the given up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Vec3 eulerAngles() const; // degrees, each in [0, 360)
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat, Quat) = default;
};

// Angle between two rotations in degrees.
float angle(Quat a, Quat b);

// 4x4 matrix, column-major (element (row r, column c) at m[c * 4 + r]) as OpenGL takes it;
// a default one is the identity.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float operator()(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float& operator()(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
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

} // namespace gs
