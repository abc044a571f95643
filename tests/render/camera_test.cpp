/*
 * Aims a camera from four eye positions and checks that its rotation and its view matrix agree on
 * where the target is.
 */
#include "render/draw_list.h"

#include <gtest/gtest.h>

namespace gs::render {
namespace {

TEST(RenderCamera, LookAtFacesTheTargetAndViewPutsItOnTheAxis) {
    struct Case {
        Vec3 eye, target;
    };
    // The third eye is 0.01 off the vertical, because looking exactly along Y leaves no unique
    // horizontal right.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 0}},
        {{3, 2, 1}, {-1, 0, 4}},
        {{0, 5, 0.01f}, {0, 0, 0}},
        {{0, 0, 5}, {0, 0, 0}}, // looking back along -Z
    };
    for (const Case& c : cases) {
        Camera cam = Camera::lookAt(c.eye, c.target);
        Vec3 forward = cam.rotation * Vec3{0, 0, 1};
        Vec3 want = normalized(c.target - c.eye);
        EXPECT_NEAR(dot(forward, want), 1, 1e-4);
        // Right stays horizontal (no roll) with +Y up.
        EXPECT_NEAR((cam.rotation * Vec3{1, 0, 0}).y, 0, 1e-4);
        EXPECT_GT((cam.rotation * Vec3{0, 1, 0}).y, 0);
        Vec3 inView = transformPoint(cam.view(), c.target);
        EXPECT_NEAR(inView.x, 0, 1e-4);
        EXPECT_NEAR(inView.y, 0, 1e-4);
        // The target lies at positive z, at its distance from the eye: 5 in the first case.
        EXPECT_NEAR(inView.z, length(c.target - c.eye), 1e-4);
    }
}

} // namespace
} // namespace gs::render
