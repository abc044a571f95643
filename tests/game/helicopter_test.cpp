/*
 * Flies a helicopter through a running test world for set spans of time and compares its position,
 * heading, rotor rate and door with what its settings predict. The fixture hangs a rotor and a
 * door under one body, and a flag decides whether the body obeys controls or moves by itself.
 * Piloted tests hold a stick setting and run the clock, while props just get time. Rotor and door
 * are not driven by the tests; they react to what the body does.
 */
#include "platform/input.h"
#include "props/helicopter.h"
#include "props/helicopter_door.h"
#include "props/rotor_spin.h"
#include "support/test_app.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gs {
namespace {

// One helicopter with a rotor and a door under it, placed at `at`.
struct Heli {
    test::TestApp t;
    World& w = t.world();
    GameObject& body = w.createObject("Helicopter");
    Helicopter& heli = body.addComponent<Helicopter>();
    GameObject& rotorObject = w.createObject("MainRotor", &body);
    RotorSpin& rotor = rotorObject.addComponent<RotorSpin>();
    GameObject& doorObject = w.createObject("Door", &body);
    HelicopterDoor& door = doorObject.addComponent<HelicopterDoor>();

    // The flag and the height band are set before the first frame runs, so no frame sees the
    // defaults.
    explicit Heli(Vec3 at, bool piloted) {
        body.transform().setPosition(at);
        heli.piloted = piloted;
        heli.minHeight = 0;
        heli.maxHeight = 20;
    }
    // Controls stay in force over many frames until other ones replace them, so letting go means
    // holding a neutral stick.
    void hold(const Controls& c) { Input::of(w).setControls(c, ControlsHold::UntilReleased); }
    Vec3 at() const { return body.transform().position(); }
};

// The turn goes to both move and steer, and the jump and sprint buttons stand for up and down.
Controls stick(float forward, float turn, bool up, bool down) {
    Controls c;
    c.move = {turn, forward};
    c.steer = turn;
    c.jump.held = up;
    c.sprint.held = down;
    return c;
}

// In one second the craft covers 12 m along its nose, 5 m up or 70 degrees of turn. The limits cut
// this short: from 18 a climb would reach 23 but ends at 20, and from 3 a descent ends at 0. On
// the ground neither stick axis has an effect.
TEST(Helicopter, ControlsFlyItAlongItsNoseWithinTheHeightBand) {
    struct Case {
        const char* what;
        Controls controls;
        Vec3 start;
        Vec3 after; // one second later
        float yaw;
    } cases[] = {
        {"forward", stick(1, 0, false, false), {0, 5, 0}, {0, 5, 12}, 0},
        {"back", stick(-1, 0, false, false), {0, 5, 0}, {0, 5, -12}, 0},
        {"up", stick(0, 0, true, false), {0, 5, 0}, {0, 10, 0}, 0},
        {"down to the ground and no lower", stick(0, 0, false, true), {0, 3, 0}, {0, 0, 0}, 0},
        {"up to the ceiling and no higher", stick(0, 0, true, false), {0, 18, 0}, {0, 20, 0}, 0},
        {"turn right", stick(0, 1, false, false), {0, 5, 0}, {0, 5, 0}, 70},
        {"turn left", stick(0, -1, false, false), {0, 5, 0}, {0, 5, 0}, 290},
        {"on the ground it does not roll", stick(1, 1, false, false), {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Heli h(c.start, true);
        h.hold(c.controls);
        h.t.run(1);
        EXPECT_NEAR(h.at().x, c.after.x, 0.3f);
        EXPECT_NEAR(h.at().y, c.after.y, 0.3f);
        EXPECT_NEAR(h.at().z, c.after.z, 0.3f);
        // A left turn may be reported as -70, which is brought to 290 to match the table.
        EXPECT_NEAR(h.heli.yaw() < 0 ? h.heli.yaw() + 360 : h.heli.yaw(), c.yaw, 1.5f);
    }
}

TEST(Helicopter, ForwardFollowsTheTurnedNose) {
    Heli h({0, 5, 0}, true);
    // At a yaw of 90 degrees the nose points along x, so the 12 m appear there and z stays near 0.
    h.body.transform().setEulerAngles({0, 90, 0});
    h.hold(stick(1, 0, false, false));
    h.t.run(1);
    EXPECT_NEAR(h.at().x, 12, 0.3f);
    EXPECT_NEAR(h.at().z, 0, 0.3f);
}

TEST(Helicopter, AHoveringPropStaysInItsBandAndTurnsSlowly) {
    Heli h({4, 6, 2}, false);
    float low = 6, high = 6;
    // 600 frames are ten seconds, long enough to turn 120 degrees and to swing both above and
    // below the starting height.
    for (int i = 0; i < 600; ++i) {
        h.t.frames(1);
        low = std::min(low, h.at().y);
        high = std::max(high, h.at().y);
        EXPECT_FLOAT_EQ(h.at().x, 4);
        EXPECT_FLOAT_EQ(h.at().z, 2);
    }
    EXPECT_GE(low, 6 - h.heli.hoverBob - 0.001f);
    EXPECT_LE(high, 6 + h.heli.hoverBob + 0.001f);
    EXPECT_GT(high - low, h.heli.hoverBob); // it does bob
    EXPECT_NEAR(h.heli.yaw(), 120, 1);      // ten seconds at 12 degrees per second
}

TEST(Helicopter, APropOnARouteVisitsEveryWaypointInALoop) {
    Heli h({20, 10, 0}, false);
    h.heli.waypoints = {{20, 10, 0}, {0, 10, 20}, {-20, 12, 0}, {0, 10, -20}};
    std::vector<bool> passed(h.heli.waypoints.size(), false);
    // Forty seconds at 60 frames per second.
    for (int i = 0; i < 60 * 40; ++i) {
        h.t.frames(1);
        for (std::size_t k = 0; k < passed.size(); ++k) {
            Vec3 d = h.at() - h.heli.waypoints[k];
            // Height is left out of the distance, so a waypoint counts as visited when passed
            // within 2 m on the map. The first one is the starting point and is met at once.
            if (length(Vec3{d.x, 0, d.z}) < 2) passed[k] = true;
        }
        ASSERT_LE(length(Vec3{h.at().x, 0, h.at().z}), 35) << "strayed off the route";
    }
    for (std::size_t k = 0; k < passed.size(); ++k)
        EXPECT_TRUE(passed[k]) << "waypoint " << k;
}

// The rate depends on the lift asked for and takes time to build. After 0.3 s it is merely above
// idle, and after another second it has settled exactly on the full rate. By then the climb is
// about 6.5 m, well below the ceiling of 20 that would stop it.
TEST(Helicopter, TheRotorSpeedsUpWithLift) {
    Heli h({0, 0, 0}, true);
    h.t.frames(2);
    EXPECT_FLOAT_EQ(h.rotor.rate(), h.rotor.idleRate); // resting on the ground
    h.hold(stick(0, 0, true, false));
    h.t.run(0.3);
    float climbing = h.rotor.rate();
    EXPECT_GT(climbing, h.rotor.idleRate);
    h.t.run(1);
    EXPECT_FLOAT_EQ(h.rotor.rate(), h.rotor.fullRate);
    h.hold(stick(0, 0, false, false));
    h.t.run(1);
    EXPECT_LT(h.rotor.rate(), h.rotor.fullRate); // holding height needs less
    EXPECT_GT(h.rotor.rate(), h.rotor.idleRate);
    // And it turns the rotor by that rate.
    Quat before = h.rotorObject.transform().localRotation();
    h.t.frames(1);
    EXPECT_GT(angle(before, h.rotorObject.transform().localRotation()), 1);
}

// From 2 m the descent at 5 m/s takes 0.4 s and the swing 0.5 s, so the door is open after 0.9 s,
// within the one second run. It stays open until 1.9 s and is shut by 2.4 s, before the check at
// 2.6 s.
TEST(Helicopter, TheDoorOpensOnLandingAndShutsAgain) {
    Heli h({0, 2, 0}, true);
    h.door.swingSeconds = 0.5f;
    h.door.openSeconds = 1;
    h.t.run(0.5);
    EXPECT_EQ(h.door.openness(), 0); // flying: shut
    h.hold(stick(0, 0, false, true));
    h.t.run(1); // down in 0.4 s, then the swing
    EXPECT_TRUE(h.heli.landed());
    EXPECT_EQ(h.heli.landings(), 1);
    EXPECT_EQ(h.door.openness(), 1);
    // The w part of a rotation is the cosine of half its angle, so below 0.9 means a swing of more
    // than about 51 degrees, and 1 means back in the frame.
    EXPECT_LT(h.doorObject.transform().localRotation().w, 0.9f);
    h.t.run(1.6);
    EXPECT_EQ(h.door.openness(), 0);
    EXPECT_NEAR(h.doorObject.transform().localRotation().w, 1, 1e-4);
}

// A prop does not land, so its door goes by the clock: still shut at 2.9 s, it starts at 3 s and
// is fully open by 3.5 s, before the check at 3.7 s.
TEST(Helicopter, TheDoorOfAPropOpensOnItsTimer) {
    Heli h({0, 6, 0}, false);
    h.door.every = 3;
    h.door.swingSeconds = 0.5f;
    h.t.run(2.9);
    EXPECT_EQ(h.door.openness(), 0);
    h.t.run(0.8);
    EXPECT_EQ(h.door.openness(), 1);
}

} // namespace
} // namespace gs
