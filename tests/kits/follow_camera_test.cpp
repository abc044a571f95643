/*
 * Cameras are placed behind a moving target and their positions compared with values worked out by
 * hand, at 60 frames a second. The robot camera finds its target by the Player tag and keeps its
 * own yaw and pitch, which the look input turns; the motorbike camera picks a bike from a list by
 * a stored index and changes distance and field of view with speed. A last test covers the weapon
 * slot of the melee component, which shares nothing with the cameras.
 */
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/melee.h"
#include "platform/motorbike_follow_camera.h"
#include "platform/rigidbody.h"
#include "platform/robot_follow_camera.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(RobotFollowCamera, FollowsThePlayerBehindItsHeadingAndCanBeSwitchedOff) {
    test::TestApp t;
    GameObject& robot = t.world().createObject("Robot");
    robot.setTag("Player");
    robot.transform().setPosition({10, 0, 0});
    robot.transform().setEulerAngles({0, 90, 0}); // facing +x
    GameObject& cam = t.world().createObject("MainCamera");
    auto& follow = cam.addComponent<RobotFollowCamera>();
    follow.offset = {0, 2, -5};

    t.frames(1);
    Vec3 p = cam.transform().position();
    // The offset turns with the heading: 5 m behind a robot at x = 10 facing +x is x = 5, with the
    // height of 2 unchanged.
    EXPECT_NEAR(p.x, 5, 1e-3);
    EXPECT_NEAR(p.y, 2, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);

    follow.smoothing = 5; // closes 1 - e^(-5/60) of the gap per frame
    robot.transform().setPosition({20, 0, 0});
    t.frames(1);
    // The goal moves from 5 to 15, a gap of 10. One frame closes about 8 percent of it, which puts
    // the camera near 5.8.
    EXPECT_NEAR(cam.transform().position().x, 5 + 10 * (1 - std::exp(-5.0f / 60)), 1e-3);

    follow.setEnabled(false);
    Vec3 held = cam.transform().position();
    t.frames(5);
    EXPECT_EQ(cam.transform().position(), held);
}

struct RobotCamera : ::testing::Test {
    test::TestApp t;
    GameObject& robot = t.world().createObject("Robot");
    GameObject& cam = t.world().createObject("MainCamera");
    RobotFollowCamera& follow = cam.addComponent<RobotFollowCamera>();

    RobotCamera() {
        robot.setTag("Player");
        follow.offset = {0, 2, -5};
        // One frame with the robot at the origin facing +z lets the camera take up yaw 0 before a
        // test moves anything.
        t.frames(1);
    }
    void look(Vec2 look) {
        Controls c;
        c.look = look;
        // Held over every following frame until releaseControls, so a look needs to be set only
        // once for a whole run of frames.
        Input::of(t.world()).setControls(c, ControlsHold::UntilReleased);
    }
    void expectAt(Vec3 expected) {
        Vec3 p = cam.transform().position();
        EXPECT_NEAR(p.x, expected.x, 1e-3);
        EXPECT_NEAR(p.y, expected.y, 1e-3);
        EXPECT_NEAR(p.z, expected.z, 1e-3);
    }
};

TEST_F(RobotCamera, KeepsItsHeadingWhileTheRobotTurnsAndOrbitsByTheLook) {
    expectAt({0, 2, -5});
    robot.transform().setEulerAngles({0, 90, 0}); // the robot turns to walk right
    t.frames(3);
    expectAt({0, 2, -5});
    EXPECT_NEAR(follow.yaw(), 0, 1e-3);

    // At 2 degrees a frame, 45 frames make 90 degrees, which swings the offset from behind on z to
    // x = -5.
    look({1, 0}); // 120 degrees a second: a quarter turn in 45 frames
    t.frames(45);
    EXPECT_NEAR(follow.yaw(), 90, 1e-2);
    Input::of(t.world()).releaseControls();
    t.frames(1);
    expectAt({-5, 2, 0});

    const float d = 3.14159265f / 180;
    struct Case {
        float lookUp;
        float pitch;
    };
    for (Case c : {Case{1, follow.minPitch}, Case{-1, follow.maxPitch}}) {
        SCOPED_TRACE(c.lookUp);
        look({0, c.lookUp});
        // Two seconds of full look run the pitch into its limit, where it stays. Looking up leads
        // to the minimum and looking down to the maximum.
        t.frames(120);
        EXPECT_NEAR(follow.pitch(), c.pitch, 1e-3);
        // The height of the offset (0, 2, -5) after tilting by the pitch: the 5 m of distance add
        // height when the pitch is positive. At 30 degrees it would be 1.73 + 2.5 = 4.23.
        EXPECT_NEAR(cam.transform().position().y,
                    2 * std::cos(c.pitch * d) + 5 * std::sin(c.pitch * d), 1e-3);
    }
    Input::of(t.world()).releaseControls();

    // Switched off and on again, it starts over behind the robot.
    robot.transform().setEulerAngles({0, 180, 0});
    follow.setEnabled(false);
    t.frames(1);
    follow.setEnabled(true);
    t.frames(1);
    EXPECT_NEAR(follow.yaw(), 180, 1e-3);
    EXPECT_EQ(follow.pitch(), 0);
    expectAt({0, 2, 5});
}

// The walking direction must lie within followArc of the camera's yaw for it to ease round. With
// an arc of 30 degrees, 20 qualifies while 90 and 180 do not. Any look input holds the easing
// back, even one far too small to turn the view.
TEST_F(RobotCamera, EasesBehindOnlyARobotWalkingAwayFromIt) {
    follow.yawFollow = 3;
    follow.followArc = 30;
    struct Case {
        const char* what;
        float walkYaw;
        Vec2 look;
        bool eases;
    };
    for (Case c : {Case{"away, slightly right", 20, {}, true}, Case{"sideways", 90, {}, false},
                   Case{"towards the camera", 180, {}, false},
                   Case{"away while the look turns it", 20, {0, 0.0001f}, false}}) {
        SCOPED_TRACE(c.what);
        robot.transform().setPosition({});
        robot.transform().setEulerAngles({});
        // Off and on again makes the camera start over behind the reset robot, so no yaw is
        // carried from one case to the next.
        follow.setEnabled(false);
        follow.setEnabled(true);
        t.frames(1);
        look(c.look);
        float r = c.walkYaw * 3.14159265f / 180;
        for (int i = 1; i <= 30; ++i) {
            // Moves 0.1 m a frame while the robot's own rotation stays at 0, so the camera can
            // only learn the direction from the movement.
            robot.transform().setPosition(Vec3{std::sin(r), 0, std::cos(r)} * (0.1f * i));
            t.frames(1);
        }
        Input::of(t.world()).releaseControls();
        if (c.eases) {
            // Half a second brings the yaw more than halfway to the walking direction of 20
            // degrees, but not all the way.
            EXPECT_GT(follow.yaw(), 10);
            EXPECT_LT(follow.yaw(), 20);
        } else {
            EXPECT_NEAR(follow.yaw(), 0, 1e-3);
        }
    }
}

// Index 5 has no bike in the list of two, and the camera is then left without a target.
TEST(MotorbikeFollowCamera, TakesTheChosenRobotsBikeWithItsRiderAndViews) {
    for (int robotIndex : {0, 1, 5}) {
        SCOPED_TRACE("robot " + std::to_string(robotIndex));
        test::TestApp t;
        t.app->prefs().setInt("CurrentItemInPlay", robotIndex);
        std::vector<Ref<GameObject>> bikes;
        for (int i = 0; i < 2; ++i) {
            GameObject& bike = t.world().createObject("Bike" + std::to_string(i));
            // Bikes stand 100 m apart, so the camera's x alone shows which one it follows.
            bike.transform().setPosition({static_cast<float>(i) * 100, 0, 0});
            auto& c = bike.addComponent<MotorbikeController>();
            bike.addComponent<Rigidbody>().isKinematic = true;
            GameObject& rider = t.world().createObject("Rider" + std::to_string(i), &bike);
            GameObject& view = t.world().createObject("View" + std::to_string(i), &bike);
            view.transform().setLocalPosition({0, 1, 0.5f});
            c.rider = rider.ref();
            c.cameraViews = {view.ref()};
            bikes.push_back(bike.ref());
        }
        GameObject& camObject = t.world().createObject("BikeCamera");
        // Kept inactive until the list of bikes is filled, so the camera cannot wake with an empty
        // one.
        camObject.setActive(false);
        auto& cam = camObject.addComponent<MotorbikeFollowCamera>();
        cam.bikes = bikes;
        camObject.setActive(true);
        t.frames(1);

        if (robotIndex >= 2) {
            EXPECT_FALSE(cam.target);
            continue;
        }
        GameObject* bike = bikes[static_cast<size_t>(robotIndex)].get();
        EXPECT_EQ(cam.target.get(), bike);
        EXPECT_EQ(cam.bikeController.get(), bike->getComponent<MotorbikeController>());
        EXPECT_EQ(cam.bikeBody.get(), bike->getComponent<Rigidbody>());
        EXPECT_EQ(cam.rider.get(), bike->findChild("Rider" + std::to_string(robotIndex)));
        ASSERT_TRUE(cam.rider);
        EXPECT_NEAR(camObject.transform().position().x, static_cast<float>(robotIndex) * 100, 1e-3);
        EXPECT_NEAR(camObject.transform().position().z, -cam.distance, 1e-3);

        cam.switchView();
        t.frames(1);
        EXPECT_EQ(cam.view(), 0);
        // The view sits 1 m above the bike as its child, and the camera takes over that height.
        EXPECT_NEAR(camObject.transform().position().y, 1, 1e-3);
        // With a single view in the list, the next switch runs past its end and returns to -1.
        cam.switchView();
        EXPECT_EQ(cam.view(), -1); // back to the chase view
    }
}

TEST(MotorbikeFollowCamera, TheChaseViewPullsBackAndWidensWithTheBikesSpeed) {
    test::TestApp t;
    GameObject& bike = t.world().createObject("Bike");
    auto& ride = bike.addComponent<MotorbikeController>();
    GameObject& camObject = t.world().createObject("BikeCamera");
    camObject.setActive(false);
    auto& lens = camObject.addComponent<Camera>();
    auto& cam = camObject.addComponent<MotorbikeFollowCamera>();
    cam.bikes = {bike.ref()};
    camObject.setActive(true);
    // Measures on the ground plane only, so the camera's height does not count towards the
    // distance.
    auto behind = [&] {
        Vec3 p = camObject.transform().position(), at = bike.transform().position();
        return std::hypot(p.x - at.x, p.z - at.z);
    };
    t.frames(1);
    EXPECT_NEAR(behind(), cam.distance, 1e-3);
    EXPECT_FLOAT_EQ(lens.fieldOfView, cam.restFieldOfView);

    Controls flatOut;
    flatOut.throttle = 1;
    Input::of(t.world()).setControls(flatOut, ControlsHold::UntilReleased);
    t.run(6); // top speed in 2.4 s, then the view settles
    EXPECT_FLOAT_EQ(ride.speed(), ride.maxSpeed);
    // The view eases towards its goal and comes close without quite reaching it, hence the wider
    // tolerances here than at rest.
    EXPECT_NEAR(behind(), cam.distance + cam.pullBack, 0.02f);
    EXPECT_NEAR(lens.fieldOfView, cam.fastFieldOfView, 0.1f);
}

TEST(MeleeManager, TheRightHandSlotHoldsAWeaponUntilItIsClearedOrGone) {
    test::TestApp t;
    GameObject& robot = t.world().createObject("Robot");
    auto& melee = robot.addComponent<MeleeManager>();
    GameObject& sword = t.world().createObject("Weapon2", &robot);
    auto& weapon = sword.addComponent<MeleeWeapon>();
    EXPECT_FALSE(melee.attack());

    melee.setRightWeapon(&weapon);
    EXPECT_EQ(melee.rightWeapon(), &weapon);
    EXPECT_TRUE(melee.attack());
    melee.clearRightWeapon();
    EXPECT_EQ(melee.rightWeapon(), nullptr);

    melee.setRightWeapon(&weapon);
    // The slot does not keep its weapon alive: once the sword is removed it reads as empty, with
    // no call to clear it.
    t.world().destroy(sword);
    t.frames(1);
    EXPECT_EQ(melee.rightWeapon(), nullptr);
}

} // namespace
} // namespace gs
