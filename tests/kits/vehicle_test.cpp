/*
 * Drives vehicles through simulated frames and checks speed, heading, side slip, tyre smoke and
 * the chase camera. Input arrives through an on-screen pedal canvas, keys, the pointer or set
 * controls; the controller turns it into motion, and the expectations read the controller and the
 * transforms. Drive builds the tuned car, Chase adds a camera that follows it, and drive() holds
 * one pedal setting over a stretch while collecting peaks. Within a test, pedals and vehicle state
 * carry over from stretch to stretch, so their order matters.
 */
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/vehicle_controller.h"
#include "platform/vehicle_follow_camera.h"
#include "platform/vehicle_input.h"
#include "support/test_app.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace gs {
namespace {

// A car tuned in round numbers, so that expected speeds can be worked out by hand. The app has to
// stay the first member: the references after it are initialised in declaration order from objects
// in its world.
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
    // The brake replaces the drag rather than adding to it: 18 - 20 * 0.9 is 0, while with the
    // drag on top the car would already be reversing.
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
    // The pedal throttle is still at 1 and a key joins it, so both ask for motion that the
    // disabled controller must ignore.
    Input::of(d.t.world()).pressKey(Key::W);
    d.t.run(1);
    EXPECT_EQ(d.car.transform().position(), at);
    EXPECT_FLOAT_EQ(d.ctl.speed(), 0);
}

TEST(Vehicle, OnScreenPedalsFollowThePointerAndKeysDriveToo) {
    Drive d;
    GameObject& gas = d.t.world().createObject("Gas");
    auto& rt = gas.addComponent<RectTransform>();
    // Anchored to the lower right corner, so the offset counts from there: 1280 - 100 = 1180
    // across and 0 + 100 up.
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
    // The pedal brake and the S key both work against the set controls, so any share they had
    // would show in the speed.
    d.pedals.brake = 1;
    Input& in = Input::of(d.t.world());
    in.pressKey(Key::S);
    Controls bot;
    bot.throttle = 0.5f;
    in.setControls(bot, ControlsHold::UntilReleased);
    d.t.run(1);
    EXPECT_NEAR(d.ctl.speed(), 5, 1e-3); // half throttle at 10 m/s^2

    d.ctl.useKeys = false; // a vehicle off the player's controls hears only its pedals
    // The set controls and the key drop out together, and the pedal brake, held at 1 all along,
    // takes over: 5 - 20 * 0.2 = 1 m/s.
    d.t.run(0.2);
    EXPECT_NEAR(d.ctl.speed(), 1, 1e-3);
}

// What a vehicle did over a stretch of driving at the fixed step.
struct Stretch {
    float peakSlip = 0;      // largest sideways speed, metres per second
    float peakSlipAngle = 0; // degrees
    float peakDrift = 0;
    float slipSign = 0; // of the largest slip
};

// Holds one pedal setting for the given time and samples the vehicle after each frame. The peaks
// cover this call alone, but the pedals stay as set on return, so whatever runs next starts with
// them.
Stretch drive(test::TestApp& t, VehicleController& v, VehicleInputCanvas& pedals, float gas,
              float brake, float steer, double seconds) {
    pedals.throttle = gas;
    pedals.brake = brake;
    pedals.steering = steer;
    Stretch s;
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one.
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
        t.frames(1);
        if (std::abs(v.slip()) > s.peakSlip) {
            s.peakSlip = std::abs(v.slip());
            s.slipSign = v.slip() > 0 ? 1.0f : -1.0f;
        }
        s.peakSlipAngle = std::max(s.peakSlipAngle, std::abs(v.slipAngle()));
        s.peakDrift = std::max(s.peakDrift, v.drift());
    }
    return s;
}

TEST(Vehicle, ReachesTheTopSpeedInAStraightLineWithoutSlipping) {
    Drive d;
    d.pedals.throttle = 1;
    int frames = 0;
    // The limit of 600 frames, 10 s, ends the loop if the top speed is never reached; the time
    // check below then fails instead of the test hanging.
    while (d.ctl.speed() < d.ctl.maxSpeed && frames < 600) {
        d.t.frames(1);
        ++frames;
        ASSERT_EQ(d.ctl.slip(), 0);
    }
    EXPECT_NEAR(frames / 60.0, 2.0, 1.5 / 60); // 20 m/s at 10 m/s^2, as without the tyres
    EXPECT_NEAR(d.car.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(length(d.ctl.velocity() - Vec3{0, 0, 20}), 0, 1e-3);
}

TEST(Vehicle, GripsInGentleTurnsAndSlidesOutInHardOnes) {
    struct Case {
        const char* what;
        float startSpeed;
        float gas, brake, steer;
        double seconds;
        float minAngle, maxAngle; // peak slip angle, degrees
        bool drifts;
    };
    const Case cases[] = {
        {"a gentle turn at low speed keeps grip", 6, 0.3f, 0, 0.3f, 2, 0, 2, false},
        {"a full-lock turn below the drift speed grips", 12, 0, 0, 1, 1.5, 2, 6, false},
        {"a gentle turn at top speed grips", 20, 1, 0, 0.4f, 1.5, 0, 2.5f, false},
        {"a hard turn at top speed slides out", 20, 1, 0, 1, 1, 15, 45, true},
        {"a handbrake turn below the drift speed slides", 12, 0, 1, 1, 0.5, 12, 80, true},
        {"a hard left at top speed slides out the other way", 20, 1, 0, -1, 1, 15, 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drive d;
        d.ctl.setSpeed(c.startSpeed);
        Stretch s = drive(d.t, d.ctl, d.pedals, c.gas, c.brake, c.steer, c.seconds);
        EXPECT_GE(s.peakSlipAngle, c.minAngle);
        EXPECT_LE(s.peakSlipAngle, c.maxAngle);
        EXPECT_EQ(s.peakDrift > 0.5f, c.drifts) << "peak drift " << s.peakDrift;
        // The slide is to the outside of the turn: against the steering.
        if (s.peakSlip > 0.1f) {
            // Steering right, the car keeps travelling towards its old heading, which lies left of
            // the new nose, so the slip is negative; steering left mirrors this.
            EXPECT_EQ(s.slipSign, c.steer > 0 ? -1.0f : 1.0f);
        }
        EXPECT_LE(length(d.ctl.velocity()), d.ctl.maxSpeed + 1e-3f);
    }
}

TEST(Vehicle, ASlideDiesAwayOnceTheSteeringEasesAndNeverSpinsTheCar) {
    struct Case {
        const char* what;
        float steerAfter;
        double within; // seconds to get the slip under 1 m/s
    };
    for (Case c : {Case{"steering let go", 0, 1.5}, Case{"counter-steered", -0.4f, 0.8}}) {
        SCOPED_TRACE(c.what);
        Drive d;
        d.ctl.setSpeed(20);
        Stretch slide = drive(d.t, d.ctl, d.pedals, 1, 0, 1, 1);
        ASSERT_GT(slide.peakSlip, 6);
        ASSERT_TRUE(d.ctl.sliding());
        int frames = 0;
        d.pedals.steering = c.steerAfter;
        // Counts the frames until the slip is down to 1 m/s. Giving up after 600 makes 10 s,
        // beyond either limit, so an endless slide fails below.
        while (std::abs(d.ctl.slip()) > 1 && frames < 600) {
            d.t.frames(1);
            ++frames;
        }
        EXPECT_LE(frames / 60.0, c.within);
        drive(d.t, d.ctl, d.pedals, 1, 0, 0, 1.5);
        EXPECT_LT(std::abs(d.ctl.slip()), 0.05f);
        EXPECT_LT(d.ctl.drift(), 1e-3f);
        EXPECT_FALSE(d.ctl.sliding());
        // With the wheel straight the heading holds: nothing turns the car but the steering.
        float yaw = d.car.transform().eulerAngles().y;
        drive(d.t, d.ctl, d.pedals, 1, 0, 0, 1);
        EXPECT_NEAR(d.car.transform().eulerAngles().y, yaw, 1e-3);
        EXPECT_NEAR(d.ctl.speed(), d.ctl.maxSpeed, 0.1f); // back to full speed
    }
}

TEST(Vehicle, TheBusGripsHarderAndDriftsLessThanTheCar) {
    test::TestApp t;
    GameObject& hud = t.world().createObject("Pedals");
    auto& pedals = hud.addComponent<VehicleInputCanvas>();
    auto peakAngle = [&](VehicleController& v) {
        v.inputCanvas = &pedals;
        v.setSpeed(v.maxSpeed);
        return drive(t, v, pedals, 1, 0, 1, 1).peakSlipAngle;
    };
    GameObject& car = t.world().createObject("Car");
    float carAngle = peakAngle(car.addComponent<CarController>());
    // Both controllers read the same canvas, so the car is switched off before the bus drives.
    car.setActive(false);
    GameObject& bus = t.world().createObject("Bus");
    float busAngle = peakAngle(bus.addComponent<BusController>());
    EXPECT_GT(carAngle, 15);
    EXPECT_LT(busAngle, carAngle / 2);
}

TEST(Vehicle, ReversesStraightAndTurnsBackwardsWithoutSlipping) {
    Drive d;
    Stretch s = drive(d.t, d.ctl, d.pedals, 0, 1, 0, 2);
    EXPECT_FLOAT_EQ(d.ctl.speed(), -5);
    EXPECT_LT(d.car.transform().position().z, -4);
    EXPECT_EQ(s.peakSlip, 0);
    s = drive(d.t, d.ctl, d.pedals, 0, 1, 1, 1);
    EXPECT_LT(s.peakSlipAngle, 6);
    EXPECT_EQ(s.peakDrift, 0); // the brake backwards is the reverse pedal, not a handbrake
    // The angle is read in the range 0 to 360, so a small left turn from 0 comes out just below
    // 360, not negative.
    float yaw = d.car.transform().eulerAngles().y;
    EXPECT_GT(yaw, 180); // reversing with the wheel to the right swings the nose left
    EXPECT_LT(d.ctl.speed(), -4.9f);
}

TEST(Vehicle, TyreSmokePlaysWhileTheCarSlides) {
    Drive d;
    GameObject& puff = d.t.world().createObject("TyreSmoke", &d.car);
    auto& smoke = puff.addComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    d.ctl.tyreSmoke = &smoke;
    d.ctl.setSpeed(20);
    drive(d.t, d.ctl, d.pedals, 1, 0, 0.3f, 1);
    EXPECT_FALSE(smoke.isEmitting());
    drive(d.t, d.ctl, d.pedals, 1, 0, 1, 1);
    EXPECT_TRUE(smoke.isEmitting());
    drive(d.t, d.ctl, d.pedals, 1, 0, 0, 2);
    EXPECT_FALSE(smoke.isEmitting());
}

// A Drive car with a camera that follows it. The car has to be the first member, because the
// camera object is created in its world.
struct Chase {
    Drive d;
    GameObject& cam = d.t.world().createObject("VehicleCamera_car");
    Camera& lens = cam.addComponent<Camera>();
    VehicleFollowCamera& follow = cam.addComponent<VehicleFollowCamera>();
    Chase() {
        follow.distance = 6;
        follow.height = 2;
        follow.setTarget(&d.car);
    }
    // Ground distance behind the car and height above it.
    Vec2 offset() const {
        Vec3 p = cam.transform().position(), at = d.car.transform().position();
        return {std::hypot(p.x - at.x, p.z - at.z), p.y - at.y};
    }
};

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
    // A single frame covers the whole way from (50, 50, 50), so the camera snaps into place once
    // it gets a target. The car now faces +x: 6 m behind it is x = -6, and 2 m above its 0.5 is y
    // = 2.5.
    d.t.frames(1);
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.x, -6, 1e-3);
    EXPECT_NEAR(p.y, 2.5f, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_GT(cam.transform().forward().x, 0.9f); // looks at the car
}

TEST(VehicleFollowCamera, PullsBackLowersAndWidensWithSpeedAndReturnsAtRest) {
    Chase c;
    struct Stage {
        const char* what;
        float gas;
        double seconds;
        float distance, height, fov;
    };
    const Stage stages[] = {
        {"at rest", 0, 0.5, 6, 2, 60},
        {"at top speed", 1, 5, 8, 1.4f, 72},
        {"at rest again", 0, 5, 6, 2, 60},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        // The loop is skipped while the car stands; after the fast stage it takes about a second
        // from 20 m/s. drive() then releases the brake.
        c.d.pedals.brake = 1; // brake to a halt, short of reversing
        while (c.d.ctl.speed() > 0)
            c.d.t.frames(1);
        drive(c.d.t, c.d.ctl, c.d.pedals, s.gas, 0, 0, s.seconds);
        EXPECT_NEAR(c.offset().x, s.distance, 0.05f);
        EXPECT_NEAR(c.offset().y, s.height, 0.05f);
        EXPECT_NEAR(c.lens.fieldOfView, s.fov, 0.2f);
    }
}

TEST(VehicleFollowCamera, EasesIntoSpeedAndLeadsIntoTheSlide) {
    Chase c;
    c.d.ctl.setSpeed(20);
    // Six frames after the jump to full speed the camera is under way but not halfway: the field
    // of view runs from 60 to 72, so half pace would be 66.
    drive(c.d.t, c.d.ctl, c.d.pedals, 1, 0, 0, 0.1);
    EXPECT_GT(c.follow.pace(), 0.05f); // eased: not flat out at once
    EXPECT_LT(c.follow.pace(), 0.5f);
    EXPECT_GT(c.lens.fieldOfView, 60);
    EXPECT_LT(c.lens.fieldOfView, 66);
    drive(c.d.t, c.d.ctl, c.d.pedals, 1, 0, 0, 3);
    EXPECT_NEAR(c.follow.lead(), 0, 1e-3);

    // Sliding out of a right-hand turn the car travels left of its nose; the view swings left
    // with the travel, a share of the slip angle.
    drive(c.d.t, c.d.ctl, c.d.pedals, 1, 0, 1, 1);
    ASSERT_LT(c.d.ctl.slipAngle(), -15);
    EXPECT_LT(c.follow.lead(), -5);
    // Both angles are negative, so this limits the swing: no further than the slideLead share of
    // the slip angle, with one degree to spare.
    EXPECT_GT(c.follow.lead(), c.d.ctl.slipAngle() * c.follow.slideLead - 1);
    Vec3 nose = c.d.car.transform().forward();
    Vec3 look = c.cam.transform().forward();
    // The sign tells the side: with the nose at (0, 0, 1) and the view at (-1, 0, 0) the
    // expression is 0 - 1 * -1 = 1, so left is positive.
    EXPECT_GT(nose.x * look.z - nose.z * look.x, 0); // the view is turned left of the nose

    c.follow.speedEasing = 0; // snaps
    // A disabled controller reports speed 0, so without easing a single frame must bring back the
    // whole framing at rest.
    c.d.ctl.setEnabled(false);
    c.d.t.frames(1);
    EXPECT_EQ(c.follow.pace(), 0);
    EXPECT_EQ(c.lens.fieldOfView, 60);
    EXPECT_NEAR(c.offset().x, 6, 1e-3);
}

} // namespace
} // namespace gs
