// Trigger volumes: when enter, stay and exit come, who hears them, and what a disabled,
// deactivated or destroyed collider reports.

#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::PhysicsScene;
using test::Probe;

// A kinematic unit box that starts at x = -3.05 and moves +0.1 m in every fixed step through a
// unit trigger box at the origin. Their shapes overlap from step 21 (x = -0.95) to step 40
// (x = 0.95); at step 41 (x = 1.05) they are 5 cm apart.
struct PassThrough : PhysicsScene {
    GameObject& trigger = box("Trigger", {}, Vec3::one(), true);
    GameObject& mover = box("Mover", {-3.05f, 0, 0});
    PassThrough() {
        body(mover, 1, true);
        mover.addComponent<test::Mover>().perStep = {0.1f, 0, 0};
        probe(trigger);
        probe(mover);
    }
};

std::vector<long> range(long first, long last) {
    std::vector<long> out;
    for (long s = first; s <= last; ++s)
        out.push_back(s);
    return out;
}

TEST(Triggers, EnterStayExitFollowTheFixedSteps) {
    PassThrough s;
    s.app.run(1.5); // 1/60 s frames
    for (const char* who : {"Trigger", "Mover"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(s.stepsOf(who, "enter"), std::vector<long>{21});
        EXPECT_EQ(s.stepsOf(who, "stay"), range(22, 40));
        EXPECT_EQ(s.stepsOf(who, "exit"), std::vector<long>{41});
    }
    for (const auto& h : s.heardBy("Trigger"))
        EXPECT_EQ(h.other, "Mover");
    for (const auto& h : s.heardBy("Mover"))
        EXPECT_EQ(h.other, "Trigger");
}

TEST(Triggers, TimeScaleStretchesTheFramesNotTheSteps) {
    struct Case {
        float scale;
        long enterFrame; // the frame in which 21 steps of 0.02 s of scaled time are complete
    };
    for (Case c : {Case{1.0f, 25}, Case{0.5f, 50}, Case{2.0f, 12}}) {
        SCOPED_TRACE(c.scale);
        PassThrough s;
        s.world().time().setTimeScale(c.scale);
        s.app.run(3.0);
        auto enters = s.heardBy("Trigger", "enter");
        ASSERT_EQ(enters.size(), 1u);
        EXPECT_EQ(enters[0].step, 21);
        EXPECT_EQ(enters[0].frame, c.enterFrame);
        // One stay per fixed step, however many frames each step spans.
        EXPECT_EQ(s.stepsOf("Trigger", "stay"), range(22, 40));
    }
}

TEST(Triggers, PausedTimeRunsNoStepsAndNoCallbacks) {
    PassThrough s;
    s.app.run(0.5);
    s.world().time().setTimeScale(0);
    size_t before = s.heard.size();
    s.app.run(2.0);
    EXPECT_EQ(s.heard.size(), before);
}

TEST(Triggers, PairsWithoutAnyRigidbodyReportNothing) {
    PhysicsScene s;
    GameObject& a = s.box("A", {}, Vec3::one(), true);
    GameObject& b = s.box("B", {0.5f, 0, 0}, Vec3::one(), true);
    GameObject& c = s.box("C", {-0.5f, 0, 0});
    s.probe(a);
    s.probe(b);
    s.probe(c);
    s.steps(5);
    EXPECT_TRUE(s.heard.empty());
}

TEST(Triggers, AChildColliderReportsToItsBodysObjectToo) {
    PhysicsScene s;
    GameObject& area = s.box("Area", {}, {4, 4, 4}, true);
    GameObject& car = s.world().createObject("Car");
    car.transform().setPosition({0, 10, 0});
    s.body(car, 1, true);
    GameObject& bumper = s.world().createObject("Bumper", &car);
    bumper.addComponent<BoxCollider>();
    s.probe(area);
    s.probe(car);
    s.probe(bumper);
    s.steps(2);
    EXPECT_TRUE(s.heard.empty());
    car.transform().setPosition({0.5f, 0, 0});
    s.steps(1);
    // The bumper and its body's object both hear it, told the area; the area is told the
    // bumper, the collider that came in.
    EXPECT_EQ(s.heardBy("Bumper", "enter").size(), 1u);
    ASSERT_EQ(s.heardBy("Car", "enter").size(), 1u);
    EXPECT_EQ(s.heardBy("Car", "enter")[0].other, "Area");
    ASSERT_EQ(s.heardBy("Area", "enter").size(), 1u);
    EXPECT_EQ(s.heardBy("Area", "enter")[0].other, "Bumper");
}

TEST(Triggers, ADynamicBodyFallingThroughAVolumeEntersAndLeaves) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {0, 5, 0}, {2, 1, 2}, true);
    GameObject& ball = s.sphere("Ball", {0, 8, 0}, 0.25f);
    s.body(ball);
    s.probe(zone);
    s.steps(100);
    EXPECT_EQ(s.heardBy("Zone", "enter").size(), 1u);
    EXPECT_EQ(s.heardBy("Zone", "exit").size(), 1u);
    EXPECT_LT(ball.transform().position().y, 4.0f);
}

// What the other side hears when a collider inside a volume stops taking part.
TEST(Triggers, DisablingDeactivatingOrDestroyingEndsOverlapsSilently) {
    enum class How { DisableCollider, DeactivateObject, DestroyCollider, DestroyObject };
    for (How how :
         {How::DisableCollider, How::DeactivateObject, How::DestroyCollider, How::DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        PhysicsScene s;
        GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
        GameObject& guest = s.box("Guest", {});
        s.body(guest, 1, true);
        s.probe(zone);
        s.probe(guest);
        s.steps(3);
        ASSERT_EQ(s.stepsOf("Zone", "enter"), std::vector<long>{1});
        switch (how) {
        case How::DisableCollider:
            test::the<BoxCollider>(guest).setEnabled(false);
            break;
        case How::DeactivateObject:
            guest.setActive(false);
            break;
        case How::DestroyCollider:
            s.world().destroy(test::the<BoxCollider>(guest));
            break;
        case How::DestroyObject:
            s.world().destroy(guest);
            break;
        }
        s.heard.clear();
        s.steps(5);
        // A destroy waits for the end of the frame, so the step of that frame still sees
        // the pair; after it, nothing: no exit on either side.
        bool destroyed = how == How::DestroyCollider || how == How::DestroyObject;
        for (const auto& h : s.heard) {
            EXPECT_TRUE(destroyed);
            EXPECT_EQ(h.what, "stay");
            EXPECT_EQ(h.step, 4);
        }
        EXPECT_EQ(s.heard.size(), destroyed ? 2u : 0u);
        EXPECT_EQ(s.physics().trackedPairs(), 0u);
    }
}

TEST(Triggers, EnabledAgainInsideAVolumeEntersAfresh) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
    GameObject& guest = s.box("Guest", {});
    s.body(guest, 1, true);
    s.probe(zone);
    s.probe(guest);
    s.steps(3);
    auto& collider = test::the<BoxCollider>(zone);
    collider.setEnabled(false);
    s.steps(2);
    // Switched off and on between two steps: the pair is new all the same.
    collider.setEnabled(true);
    s.heard.clear();
    s.steps(2);
    EXPECT_EQ(s.stepsOf("Zone", "enter"), std::vector<long>{6});
    EXPECT_EQ(s.stepsOf("Guest", "enter"), std::vector<long>{6});
    EXPECT_EQ(s.stepsOf("Zone", "stay"), std::vector<long>{7});
    EXPECT_TRUE(s.heardBy("Zone", "exit").empty());
}

TEST(Triggers, ADisabledBehaviourOrInactiveObjectHearsNothing) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
    GameObject& guest = s.box("Guest", {});
    s.body(guest, 1, true);
    s.probe(zone).setEnabled(false);
    s.probe(guest);
    s.steps(2);
    EXPECT_TRUE(s.heardBy("Zone").empty());
    EXPECT_EQ(s.heardBy("Guest", "enter").size(), 1u);
}

TEST(Triggers, ACallbackThatDestroysTheOtherObjectLeavesTheStepsEventsIntact) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
    GameObject& guest = s.box("Guest", {});
    s.body(guest, 1, true);
    s.probe(zone).onEnter = [](Probe& self, GameObject& other) { self.world().destroy(other); };
    s.probe(guest);
    s.steps(1);
    // Destruction waits for the end of the frame: the guest still hears its own enter.
    EXPECT_EQ(s.stepsOf("Guest", "enter"), std::vector<long>{1});
    s.steps(3);
    EXPECT_EQ(s.heardBy("Zone").size(), 1u);
    EXPECT_EQ(s.physics().trackedPairs(), 0u);
}

TEST(Triggers, ACallbackThatDeactivatesObjectsDoesNotStopTheRestOfTheDispatch) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {6, 6, 6}, true);
    GameObject& first = s.box("First", {-1, 0, 0});
    GameObject& second = s.box("Second", {1, 0, 0});
    s.body(first, 1, true);
    s.body(second, 1, true);
    // The zone hears First first (it was enabled first), then switches itself and First off.
    s.probe(zone).onEnter = [&](Probe& self, GameObject& other) {
        other.setActive(false);
        self.gameObject().setActive(false);
    };
    s.probe(first);
    s.probe(second);
    s.steps(2);
    auto zoneHeard = s.heardBy("Zone");
    ASSERT_EQ(zoneHeard.size(), 1u);
    EXPECT_EQ(zoneHeard[0].other, "First");
    EXPECT_TRUE(s.heardBy("First").empty()); // inactive before its turn
    // Second still hears the enter of its pair with the zone, which happened in the step.
    EXPECT_EQ(s.stepsOf("Second", "enter"), std::vector<long>{1});
    EXPECT_TRUE(s.heardBy("Second", "stay").empty()); // the zone is gone after the step
}

TEST(Triggers, AColliderMovingOnItsBodyIsFollowed) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {3, 0, 0}, Vec3::one(), true);
    GameObject& robot = s.world().createObject("Robot");
    s.body(robot, 80, true);
    s.world().createObject("Chest", &robot).addComponent<BoxCollider>();
    GameObject& fist = s.world().createObject("Fist", &robot);
    fist.transform().setLocalPosition({0.05f, 0, 0});
    fist.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    fist.addComponent<test::Mover>().perStep = {0.1f, 0, 0}; // a punch
    s.probe(zone);
    s.steps(30);
    // The fist's face passes 2.5 m when it is at 2.35 m: in step 23.
    ASSERT_EQ(s.heardBy("Zone", "enter").size(), 1u);
    EXPECT_EQ(s.heardBy("Zone", "enter")[0].step, 23);
    EXPECT_EQ(s.heardBy("Zone", "enter")[0].other, "Fist");
    auto hit = Physics::raycast(s.world(), {fist.transform().position().x, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &fist);
    EXPECT_EQ(hit->rigidbody, &test::the<Rigidbody>(robot));
}

// A facility made on first use, as audio or animation are, from inside a callback.
struct LateSystem : WorldSystem {
    int steps = 0;
    void fixedStep(double) override { ++steps; }
};

TEST(Triggers, ACallbackMayBringANewWorldSystemIntoTheStep) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
    GameObject& guest = s.box("Guest", {});
    s.body(guest, 1, true);
    s.probe(zone).onEnter = [](Probe& self, GameObject&) {
        self.world().ensureSystem<LateSystem>();
    };
    s.steps(3);
    auto* late = s.world().system<LateSystem>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->steps, 3); // made in step 1, after the physics: stepped in it as well
}

TEST(Triggers, SwitchingATriggerOnTurnsAWallIntoAVolume) {
    PhysicsScene s;
    GameObject& wall = s.box("Wall", {0, 5, 0}, {4, 0.2f, 4});
    GameObject& ball = s.sphere("Ball", {0, 6, 0}, 0.25f);
    s.body(ball);
    s.probe(wall);
    s.steps(60);
    EXPECT_NEAR(ball.transform().position().y, 5.35f, 0.02f); // resting on the wall
    EXPECT_EQ(s.heardBy("Wall", "collision").size(), 1u);
    test::the<BoxCollider>(wall).isTrigger = true;
    s.steps(30);
    EXPECT_LT(ball.transform().position().y, 4.0f); // fell through
    EXPECT_EQ(s.heardBy("Wall", "enter").size(), 1u);
    EXPECT_EQ(s.heardBy("Wall", "exit").size(), 1u);
}

TEST(Triggers, TwoTriggersOfOneBodyAndAVolumeReportPerCollider) {
    PhysicsScene s;
    GameObject& zone = s.box("Zone", {}, {4, 4, 4}, true);
    GameObject& robot = s.world().createObject("Robot");
    s.body(robot, 1, true);
    for (const char* name : {"Left", "Right"}) {
        GameObject& hand = s.world().createObject(name, &robot);
        hand.transform().setLocalPosition({name[0] == 'L' ? -0.5f : 0.5f, 0, 0});
        auto& c = hand.addComponent<SphereCollider>();
        c.radius = 0.25f;
        c.isTrigger = true;
    }
    s.probe(zone);
    s.probe(robot);
    s.steps(1);
    std::vector<std::string> others;
    for (const auto& h : s.heardBy("Zone", "enter"))
        others.push_back(h.other);
    EXPECT_EQ(others, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(s.heardBy("Robot", "enter").size(), 2u);
    // A body's own triggers never report each other or its own colliders.
    for (const auto& h : s.heard)
        EXPECT_NE(h.other, "Robot");
}

} // namespace
} // namespace gs
