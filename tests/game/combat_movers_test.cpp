#include "combat/projectile_movers.h"
#include "combat_support.h"
#include "platform/rigidbody.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A projectile of 2 kg, no gravity or drag, pushed for one second of game time by a mover
// whose marker faces +x, at `fps` rendered frames per second.
template <class Mover>
Vec3 velocityAfterOneSecond(double fps, const char* markerTag) {
    test::CombatApp a;
    GameObject& marker = a.tagged("Marker", markerTag);
    marker.transform().setEulerAngles({0, 90, 0});
    GameObject& ball = a.w.createObject("Ball");
    auto& body = ball.addComponent<Rigidbody>();
    body.mass = 2;
    body.useGravity = false;
    ball.addComponent<Mover>();
    a.t.run(1.0, 1.0 / fps);
    EXPECT_LT(distance(ball.transform().forward(), Vec3{1, 0, 0}), 1e-4f)
        << "aligned with the marker";
    return body.velocity;
}

TEST(ProjectileMovers, PerStepPushIsTheSameAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 120.0}) {
        Vec3 v = velocityAfterOneSecond<move_FireBall>(fps, "Location_Particle_1");
        // 80 N on 2 kg for the steps of one second.
        EXPECT_NEAR(v.x, 40, 2) << fps << " fps";
        EXPECT_NEAR(v.y, 0, 1e-4) << fps << " fps";
    }
}

TEST(ProjectileMovers, PerFramePushGrowsWithTheFrameRate) {
    Vec3 at30 = velocityAfterOneSecond<Tank_Move_Ball_Player>(30, "tank_direction_player");
    Vec3 at60 = velocityAfterOneSecond<Tank_Move_Ball_Car>(60, "tank_direction_car");
    Vec3 at120 = velocityAfterOneSecond<Tank_Move_Ball_Bus>(120, "tank_direction_bus");
    // Each frame adds 80 N for one 0.02 s step: 0.8 m/s a frame on 2 kg.
    EXPECT_NEAR(at30.x, 24, 2);
    EXPECT_NEAR(at60.x, 48, 2);
    EXPECT_NEAR(at120.x, 96, 3);
}

TEST(ProjectileMovers, FollowTheMarkerAsItTurnsAndFindItAgain) {
    test::CombatApp a;
    GameObject& ball = a.w.createObject("Ball");
    auto& body = ball.addComponent<Rigidbody>();
    body.useGravity = false;
    auto& mover = ball.addComponent<Tank_Move_Ball_Player>();
    a.t.frames(5);
    EXPECT_LT(length(body.velocity), 1e-6f) << "no marker: no push";

    GameObject& marker = a.tagged("Marker", "tank_direction_player");
    a.t.run(0.5);
    EXPECT_GT(body.velocity.z, 1);
    marker.transform().setEulerAngles({0, -90, 0});
    body.velocity = {};
    a.t.run(0.5);
    EXPECT_LT(body.velocity.x, -1) << "the push turns with the marker";
    EXPECT_LT(distance(ball.transform().forward(), Vec3{-1, 0, 0}), 1e-4f);

    a.w.destroy(marker);
    a.t.frames(2);
    EXPECT_FALSE(mover.tank_location);
    GameObject& again = a.tagged("Marker2", "tank_direction_player");
    a.t.frames(1);
    EXPECT_EQ(mover.tank_location.get(), &again);
}

} // namespace
} // namespace gs
