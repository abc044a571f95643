// The matrices the renderer draws with: normals under scale, the projection, and quaternion
// products against their rotation matrices.

#include "platform/math.h"

#include <gtest/gtest.h>
#include <numbers>

namespace gs {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 mul3(const std::array<float, 9>& n, Vec3 v) {
    return {n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
            n[2] * v.x + n[5] * v.y + n[8] * v.z};
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(Matrix, NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScale) {
    // A tilted surface squashed along X: a normal transformed with the plain matrix would
    // lean off the surface; the normal matrix keeps it perpendicular.
    Mat4 m = trs({1, 2, 3}, Quat::axisAngle({0, 0, 1}, 40), {4, 1, 0.5f});
    Vec3 tangentA{1, 1, 0}, tangentB{0, 0, 1}, normal{1, -1, 0};
    Vec3 ta = transformPoint(m, tangentA) - transformPoint(m, {});
    Vec3 tb = transformPoint(m, tangentB) - transformPoint(m, {});
    Vec3 n = mul3(normalMatrix(m), normal);
    EXPECT_NEAR(dot(normalized(n), normalized(ta)), 0, 1e-5);
    EXPECT_NEAR(dot(normalized(n), normalized(tb)), 0, 1e-5);
}

TEST(Matrix, PerspectiveMapsNearAndFarToTheDepthRangeAndRightToPositiveX) {
    Mat4 p = perspective(kPi / 2, 2.0f, 0.5f, 100);
    auto clip = [&](Vec3 v) {
        float x = p(0, 0) * v.x + p(0, 1) * v.y + p(0, 2) * v.z + p(0, 3);
        float z = p(2, 0) * v.x + p(2, 1) * v.y + p(2, 2) * v.z + p(2, 3);
        float w = p(3, 0) * v.x + p(3, 1) * v.y + p(3, 2) * v.z + p(3, 3);
        return std::array<float, 2>{x / w, z / w};
    };
    EXPECT_NEAR(clip({0, 0, 0.5f})[1], -1, 1e-5);
    EXPECT_NEAR(clip({0, 0, 100})[1], 1, 1e-4);
    // 90 degrees vertical at aspect 2: a point at 45 degrees right is half way to the edge.
    EXPECT_NEAR(clip({10, 0, 10})[0], 0.5f, 1e-5);
}

TEST(Matrix, QuaternionProductComposesRotationsAsItsMatrixDoes) {
    Quat a = Quat::axisAngle({0, 1, 0}, 90);
    Quat b = Quat::axisAngle({1, 0, 0}, 90);
    Vec3 v{0, 0, 1};
    Vec3 composed = (a * b) * v;
    expectNear(composed, a * (b * v));
    expectNear(transformPoint(rotation(a * b), v), composed);
}

TEST(Matrix, RigidInverseUndoesTheWorldMatrix) {
    Mat4 m = trs({1, -2, 3}, Quat::euler(30, 45, 10), {1, 1, 1});
    Vec3 p{0.5f, 4, -1};
    expectNear(transformPoint(rigidInverse(m), transformPoint(m, p)), p);
    expectNear(transformPoint(m * rigidInverse(m), p), p);
}

} // namespace
} // namespace gs
