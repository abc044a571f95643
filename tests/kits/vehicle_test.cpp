#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_follow_camera.h"
#include "platform/vehicle_input.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct Drive {
    test::TestApp t;
    GameObject& car = t.world().createObject("Car");
    CarController& ctl = car.addComponent<CarController>();
    GameObject& hud = t.world().createObject("VehicleCanvas_car");
    VehicleInputCanvas& pedals = hud.addComponent<VehicleInputCanvas>();
    Drive() {
        ctl.acceleration = 10;
        ctl.maxSpeed = 20;
        ctl.brakeDeceleration = 20;
        ctl.drag = 2;
        ctl.turnRate = 90;
        ctl.inputCanvas = &pedals;
        car.transform().setPosition({0, 0.5f, 0});
    }
};

TEST(Vehicle, ThrottleAcceleratesAlongTheHeadingUpToTheTopSpeed) {
    Drive d;
    d.pedals.throttle = 1;
    d.t.run(1);
    EXPECT_NEAR(d.ctl.speed(), 10, 1e-3);
    EXPECT_NEAR(d.car.transform().position().z, 5, 0.15); // ~ a t^2 / 2
    d.t.run(3);
    EXPECT_FLOAT_EQ(d.ctl.speed(), 20);
    EXPECT_FLOAT_EQ(d.car.transform().position().y, 0.5f); // height kept
    EXPECT_NEAR(d.car.transform().position().x, 0, 1e-4);

    // Coasting slows by the drag, braking by the brake, then it reverses from standstill.
    d.pedals.throttle = 0;
    d.t.run(1);
    EXPECT_NEAR(d.ctl.speed(), 18, 1e-3);
    d.pedals.brake = 1;
    d.t.run(0.9); // 18 m/s at 20 m/s^2
    EXPECT_NEAR(d.ctl.speed(), 0, 1e-3);
    d.t.run(1);
    EXPECT_FLOAT_EQ(d.ctl.speed(), -5); // capped at the reverse speed
}

TEST(Vehicle, SteeringTurnsOnlyWhileRolling) {
    Drive d;
    d.pedals.steering = 1;
    d.t.run(1);
    EXPECT_NEAR(d.car.transform().eulerAngles().y, 0, 1e-3); // standing still
    d.ctl.setSpeed(10);
    d.t.run(1);
    float yaw = d.car.transform().eulerAngles().y;
    EXPECT_GT(yaw, 80);
    EXPECT_LT(yaw, 90.5f);
    EXPECT_GT(d.car.transform().position().x, 1); // drove off to the right
}

TEST(Vehicle, SwitchedOffItStandsStillWhateverTheInput) {
    Drive d;
    d.pedals.throttle = 1;
    d.t.run(1);
    d.ctl.setEnabled(false);
    Vec3 at = d.car.transform().position();
    Input::of(d.t.world()).pressKey(Key::W);
    d.t.run(1);
    EXPECT_EQ(d.car.transform().position(), at);
    EXPECT_FLOAT_EQ(d.ctl.speed(), 0);
}

TEST(Vehicle, OnScreenPedalsFollowThePointerAndKeysDriveToo) {
    Drive d;
    GameObject& gas = d.t.world().createObject("Gas");
    auto& rt = gas.addComponent<RectTransform>();
    rt.anchor = {1, 0};
    rt.anchoredPosition = {-100, 100}; // around (1180, 100) on a 1280 x 720 screen
    rt.sizeDelta = {100, 100};
    d.pedals.gasButton = gas.ref();
    Input& in = Input::of(d.t.world());
    in.pressPointer({1180, 100});
    d.t.run(0.5);
    EXPECT_FLOAT_EQ(d.pedals.throttle, 1);
    EXPECT_GT(d.ctl.speed(), 4);
    in.releasePointer();
    d.t.frames(1);
    EXPECT_FLOAT_EQ(d.pedals.throttle, 0);

    d.ctl.inputCanvas = {};
    d.ctl.setSpeed(0);
    in.pressKey(Key::Up);
    d.t.run(0.5);
    EXPECT_NEAR(d.ctl.speed(), 5, 1e-3);
}

TEST(Vehicle, SetControlsDriveItAndThePedalsAndKeysWait) {
    Drive d;
    d.pedals.brake = 1;
    Input& in = Input::of(d.t.world());
    in.pressKey(Key::S);
    Controls bot;
    bot.throttle = 0.5f;
    in.setControls(bot, ControlsHold::UntilReleased);
    d.t.run(1);
    EXPECT_NEAR(d.ctl.speed(), 5, 1e-3); // half throttle at 10 m/s^2

    d.ctl.useKeys = false; // a vehicle off the player's controls hears only its pedals
    d.t.run(0.2);
    EXPECT_NEAR(d.ctl.speed(), 1, 1e-3);
}

TEST(VehicleFollowCamera, ChasesItsTargetOnceOneIsSet) {
    Drive d;
    GameObject& cam = d.t.world().createObject("VehicleCamera_car");
    cam.transform().setPosition({50, 50, 50});
    auto& follow = cam.addComponent<VehicleFollowCamera>();
    follow.distance = 6;
    follow.height = 2;
    d.t.frames(3);
    EXPECT_EQ(cam.transform().position(), (Vec3{50, 50, 50}));

    d.car.transform().setEulerAngles({0, 90, 0});
    follow.setTarget(&d.car);
    d.t.frames(1);
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.x, -6, 1e-3);
    EXPECT_NEAR(p.y, 2.5f, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_GT(cam.transform().forward().x, 0.9f); // looks at the car
}

} // namespace
} // namespace gs
