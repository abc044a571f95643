#pragma once
// Small vector and rotation types for positions (metres), rotations and screen points.
// Euler angles are in degrees, applied Z, then X, then Y (roll, pitch, yaw) as scene files
// and designers write them.

#include <cmath>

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

} // namespace gs
