/*
 * Checks the matrix, quaternion and camera functions against geometric facts, such as right
 * angles, directions and distances, rather than stored results. Tolerances allow for float
 * rounding. Together the tests pin down the conventions: +Z is forward, +Y is up, and depth runs
 * from -1 to 1.
 */
#include "render/draw_list.h"
#include "render/math.h"

#include <gtest/gtest.h>
#include <numbers>

namespace gs::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The nine numbers are stored column by column, so n[0], n[1] and n[2] are what X contributes to
// the result.
Vec3 mul3(const std::array<float, 9>& n, Vec3 v) {
    return {n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
            n[2] * v.x + n[5] * v.y + n[8] * v.z};
}

TEST(RenderMath, NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScale) {
    // A tilted surface squashed along X: a normal transformed with the plain matrix would
    // lean off the surface; the normal matrix keeps it perpendicular.
    Mat4 m = trs({1, 2, 3}, angleAxis(0.7f, {0, 0, 1}), {4, 1, 0.5f});
    Vec3 tangentA{1, 1, 0}, tangentB{0, 0, 1}, normal{1, -1, 0};
    // Subtracting the moved origin cancels the translation and leaves only the direction.
    Vec3 ta = transformPoint(m, tangentA) - transformPoint(m, {});
    Vec3 tb = transformPoint(m, tangentB) - transformPoint(m, {});
    // Before the rotation, scaling turns the tangent into (4, 1, 0). The normal scaled the same
    // way is (4, -1, 0), and their product is 15. Dividing by the scale instead gives (0.25, -1,
    // 0), and the product is 1 - 1 = 0.
    Vec3 n = mul3(normalMatrix(m), normal);
    EXPECT_NEAR(dot(normalize(n), normalize(ta)), 0, 1e-5);
    EXPECT_NEAR(dot(normalize(n), normalize(tb)), 0, 1e-5);
}

TEST(RenderMath, LookAtFacesTheTargetAndViewPutsItOnTheAxis) {
    struct Case {
        Vec3 eye, target;
    };
    // The third case looks almost straight down, where forward nearly lines up with the up axis
    // and right is hardest to determine.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 0}},
        {{3, 2, 1}, {-1, 0, 4}},
        {{0, 5, 0.01f}, {0, 0, 0}},
        {{0, 0, 5}, {0, 0, 0}}, // looking back along -Z
    };
    for (const Case& c : cases) {
        Camera cam = Camera::lookAt(c.eye, c.target);
        Vec3 forward = rotate(cam.rotation, {0, 0, 1});
        Vec3 want = normalize(c.target - c.eye);
        EXPECT_NEAR(dot(forward, want), 1, 1e-4);
        // Right stays horizontal (no roll) with +Y up.
        EXPECT_NEAR(rotate(cam.rotation, {1, 0, 0}).y, 0, 1e-4);
        EXPECT_GT(rotate(cam.rotation, {0, 1, 0}).y, 0);
        Vec3 inView = transformPoint(cam.view(), c.target);
        EXPECT_NEAR(inView.x, 0, 1e-4);
        EXPECT_NEAR(inView.y, 0, 1e-4);
        EXPECT_NEAR(inView.z, length(c.target - c.eye), 1e-4);
    }
}

TEST(RenderMath, PerspectiveMapsNearAndFarToTheDepthRangeAndRightToPositiveX) {
    Mat4 p = perspective(kPi / 2, 2.0f, 0.5f, 100);
    // Does the full multiplication and the division by w, returning x and depth; y is not needed
    // here.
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

TEST(RenderMath, QuaternionProductComposesRotations) {
    Quat a = angleAxis(kPi / 2, {0, 1, 0});
    Quat b = angleAxis(kPi / 2, {1, 0, 0});
    Vec3 v{0, 0, 1};
    // The product applies b first. The order shows in the result: b then a leaves the vector along
    // the Y axis, while a then b would leave it along X.
    Vec3 composed = rotate(a * b, v);
    Vec3 stepwise = rotate(a, rotate(b, v));
    EXPECT_NEAR(composed.x, stepwise.x, 1e-5);
    EXPECT_NEAR(composed.y, stepwise.y, 1e-5);
    EXPECT_NEAR(composed.z, stepwise.z, 1e-5);
    Mat4 r = rotation(a * b);
    Vec3 viaMatrix = transformPoint(r, v);
    EXPECT_NEAR(viaMatrix.x, composed.x, 1e-5);
    EXPECT_NEAR(viaMatrix.y, composed.y, 1e-5);
    EXPECT_NEAR(viaMatrix.z, composed.z, 1e-5);
}

} // namespace
} // namespace gs::render
