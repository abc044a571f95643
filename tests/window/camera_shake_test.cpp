// Camera shake: a kill shakes the camera in play for a moment and leaves it exactly where its
// follow camera put it; the player's choice in the progress store turns it off.

#include "flow/camera_shake.h"
#include "flow/feedback_settings.h"
#include "flow/vGameController.h"
#include "platform/object.h"
#include "window_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace gs {
namespace {

// Tests the shake first as a plain function of age, then in a running app where a rising kill
// count sets it off. Both measure with the same distance helper, which without a second point
// gives the length of the offset itself. The app test keeps the largest distance from the camera's
// resting place, then lets the shake run out and measures again.
float apart(Vec3 a, Vec3 b = {}) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(CameraShakeOffset, FadesWithinItsReachAndEnds) {
    float largest = 0;
    for (float age = 0; age < feedback::kShakeTime; age += 0.01f) {
        float reach = apart(feedback::shakeOffset(age));
        // This bounds the whole vector's length, not one axis: two axes at full reach together
        // give about 1.41 times it.
        EXPECT_LE(reach, feedback::kShakeReach * 1.5f) << age;
        largest = std::max(largest, reach);
    }
    EXPECT_GT(largest, feedback::kShakeReach * 0.3f) << "a shake is felt";
    EXPECT_EQ(apart(feedback::shakeOffset(feedback::kShakeTime)), 0);
    EXPECT_EQ(apart(feedback::shakeOffset(-1)), 0);
}

TEST(CameraShake, AKillShakesTheCameraAndPutsItBack) {
    struct Case {
        const char* what;
        int setting; // the progress store's CameraShake; -1: never set
        bool shakes;
    };
    const Case cases[] = {
        {"by default", -1, true}, {"turned on", 1, true}, {"turned off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case, so a stored setting does not carry over to the next.
        testing::FixtureApp t{{}};
        if (c.setting >= 0) t.app->prefs().setInt(feedback::ShakeKey, c.setting);
        GameObject& camera = t.world().createObject("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({1, 2, 3});
        // The component sits on the canvas and is given no camera; the MainCamera tag is the only
        // link set up here.
        t.world().createObject("Canvas").addComponent<CameraShake>();
        t.app->frame(1.0 / 60);
        EXPECT_EQ(apart(camera.transform().position(), {1, 2, 3}), 0) << "still before a kill";

        // kill is static and outlives each app, so it is raised by one, not set. The frame above
        // has already run the component with the old count.
        vGameController::kill += 1;
        float largest = 0;
        for (int i = 0; i < 10; ++i) {
            t.app->frame(1.0 / 60);
            // The largest distance counts because a single frame could catch the shake near its
            // centre.
            largest = std::max(largest, apart(camera.transform().position(), {1, 2, 3}));
        }
        EXPECT_EQ(largest > 0.01f, c.shakes) << largest;
        for (int i = 0; i < 60; ++i)
            t.app->frame(1.0 / 60);
        EXPECT_LT(apart(camera.transform().position(), {1, 2, 3}), 1e-5f)
            << "the shake leaves no drift";
    }
}

} // namespace
} // namespace gs
