// Grabbing and throwing level cars, drive triggers and drag turning, on the story fixture's
// Pickup scene.

#include "flow/level_state.h"
#include "platform/input.h"
#include "platform/nav_mesh_agent.h"
#include "platform/rigidbody.h"
#include "support/test_app.h"
#include "vehicles/car_trigger.h"
#include "vehicles/detection.h"
#include "vehicles/pick_script.h"
#include "vehicles/rotate_controller.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace gs {
namespace {

// Throws on a missing component, so a wrong path or fixture ends the test with a message naming
// the object rather than with a null dereference.
template <class C>
C& comp(GameObject& o) {
    C* c = o.getComponent<C>();
    if (!c) throw std::runtime_error("no such component on " + o.path());
    return *c;
}

struct Pickup {
    test::TestApp t{std::filesystem::path(GS_SOURCE_DIR) / "tests" / "fixtures" / "story"};
    // Bound to t's world, so t has to stay declared above it: members are initialised in
    // declaration order.
    World& w = t.world();
    Pickup() {
        t.app->start("Pickup");
        t.frames(1);
    }
    // Dereferences the lookup's result unchecked, so the path must exist in the scene.
    // Switched-off objects are found too; the tests read PickButton while it is hidden.
    GameObject& at(const char* path) { return *w.findByPath(path); }
    pick_script& picker() { return comp<pick_script>(at("Robot")); }
    detection& car() { return comp<detection>(at("LevelCar")); }
    // Looks at root objects only and compares the whole name, so "Thrown2" does not count as a
    // "Thrown".
    std::vector<GameObject*> copies(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* r : w.roots())
            if (r->name() == name) out.push_back(r);
        return out;
    }
    void seconds(double s) { t.run(s, 0.01); }
    // Calls the trigger handler directly, so no physics overlap has to be arranged. The frame
    // after it lets the other components see the car before the test presses anything.
    void inReach() {
        car().OnTriggerStay(at("Robot"));
        t.frames(1, 0.01);
    }
};

TEST(pick_script, GrabTimeline) {
    Pickup p;
    p.inReach();
    EXPECT_TRUE(p.at("PickButton").activeSelf());
    p.picker().pick_Car();
    EXPECT_TRUE(comp<NavMeshAgent>(p.at("LevelCar")).isStopped);
    EXPECT_EQ(comp<Animator>(p.at("Robot")).currentState(), "Giant2HandGrab");
    // The grab is due about 1.25 s after the press: nothing is there at 1.24 s, and one copy is
    // there at 1.26 s.
    p.seconds(1.24);
    EXPECT_TRUE(p.copies("Thrown").empty());
    EXPECT_TRUE(p.at("LevelCar").activeSelf());
    p.seconds(0.02);
    ASSERT_EQ(p.copies("Thrown").size(), 1u);
    // Held as a Ref because it turns false once the object is destroyed, which the last check of
    // this test relies on.
    Ref<GameObject> copy = p.copies("Thrown")[0];
    Vec3 spawned = copy->transform().position(); // one physics step of fall since
    EXPECT_NEAR(spawned.y, 3, 0.01);
    EXPECT_EQ(spawned.x, 0);
    EXPECT_EQ(spawned.z, 2);
    EXPECT_FALSE(p.at("LevelCar").activeSelf());
    EXPECT_FALSE(p.at("PickButton").activeSelf());
    Rigidbody* body = &comp<Rigidbody>(*copy);
    EXPECT_FALSE(body->isKinematic);
    p.seconds(0.1); // 1.36 s
    EXPECT_TRUE(body->isKinematic);
    // The copy is held still from shortly after the grab until about 2.25 s, one second after it
    // was made. The marks at 2.24 and 2.26 s lie on either side of the release.
    p.seconds(0.88); // 2.24 s
    EXPECT_TRUE(body->isKinematic);
    p.seconds(0.02);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    // 2.26 + 9.97 = 12.23 s and then 12.27 s bracket the copy's removal, ten seconds after its
    // release.
    p.seconds(9.97); // 12.23 s
    EXPECT_TRUE(copy);
    p.seconds(0.04);
    EXPECT_FALSE(copy);
}

TEST(pick_script, TheThrowTurnsTheSameWayWhicheverWayTheRobotFaces) {
    for (float yaw : {0.f, 90.f, 200.f}) {
        SCOPED_TRACE(yaw);
        Pickup p;
        p.at("Robot").transform().setEulerAngles({0, yaw, 0});
        p.inReach();
        p.picker().pick_Car();
        // Just past the release at about 2.25 s, before the flight can turn the copy noticeably.
        p.seconds(2.26);
        ASSERT_EQ(p.copies("Thrown").size(), 1u);
        Quat turned = p.copies("Thrown")[0]->transform().rotation();
        Quat fixed = Quat::euler(pick_script::throwRotation());
        // The dot product of two unit quaternions is 1 or -1 when they stand for the same
        // rotation, since q and -q turn alike. The absolute value accepts both signs.
        EXPECT_NEAR(std::abs(turned.x * fixed.x + turned.y * fixed.y + turned.z * fixed.z +
                             turned.w * fixed.w),
                    1, 1e-3);
    }
    // The horizontal parts are scaled by 2000 (0.6 gives 1200, 0.8 gives 1600), while y comes out
    // as 160 whatever the 0.5 passed in, which would have given 1000 at that scale.
    Vec3 push = pick_script::throwForce({0.6f, 0.5f, 0.8f});
    EXPECT_EQ(push, (Vec3{1200, 160, 1600})); // the robot's tilt is not part of it
}

TEST(pick_script, ACarNumberOutsideTheTemplatesKeepsThePreviousTemplate) {
    struct Case {
        std::vector<int> numbers; // published one after the other
        // Car numbers count from 1, so 0 is outside the range just as 8 and 9 are. In {2, 0} the 2
        // selects Thrown2 and the 0 leaves it selected.
        const char* copy;         // the copy a grab makes (car 1 was in reach first)
    } cases[] = {{{2}, "Thrown2"}, {{2, 0}, "Thrown2"}, {{1, 8}, "Thrown"}, {{9}, "Thrown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.back());
        Pickup p;
        p.inReach();
        // Each number gets a frame of its own. Without it the picker would meet only the last
        // number, and {2, 0} would not show that the 2 is remembered.
        for (int n : c.numbers) {
            detection::current_car_No = n;
            p.t.frames(1, 0.01);
        }
        p.picker().pick_Car();
        p.seconds(1.3);
        // The sum rules out a second copy from the other template, which the next check alone
        // would not notice.
        EXPECT_EQ(p.copies("Thrown").size() + p.copies("Thrown2").size(), 1u);
        EXPECT_EQ(p.copies(c.copy).size(), 1u);
        EXPECT_FALSE(p.at("LevelCar").activeSelf()); // the level car goes either way
    }
}

// Each press runs its own timeline: presses at 0 and 0.5 s make copies at about 1.25 and 1.75 s.
// The checks at 1.5 and 2.0 s therefore see one copy and then two, although the level car is
// already gone at the second grab.
TEST(pick_script, ASecondPressBeforeTheGrabMakesASecondCopy) {
    Pickup p;
    p.inReach();
    p.picker().pick_Car();
    p.seconds(0.5);
    p.picker().pick_Car();
    p.seconds(1.0);
    EXPECT_EQ(p.copies("Thrown").size(), 1u);
    p.seconds(0.5);
    EXPECT_EQ(p.copies("Thrown").size(), 2u);
}

TEST(pick_script, NothingIsGrabbedWithoutACarInReach) {
    Pickup p;
    p.picker().pick_Car();
    p.seconds(3);
    EXPECT_TRUE(p.copies("Thrown").empty());
    EXPECT_TRUE(p.at("LevelCar").activeSelf());
}

// The robot switched off while the copy is held: the copy falls instead of hanging forever.
TEST(pick_script, AHeldCopyFallsWhenTheRobotGoesAway) {
    Pickup p;
    p.inReach();
    p.picker().pick_Car();
    // Inside the holding time, after the grab at 1.25 s and before the release at 2.25 s.
    p.seconds(1.5);
    ASSERT_EQ(p.copies("Thrown").size(), 1u);
    Ref<GameObject> copy = p.copies("Thrown")[0];
    ASSERT_TRUE(comp<Rigidbody>(*copy).isKinematic);
    p.at("Robot").setActive(false);
    // No frame runs after setActive, so the release has to happen within that call.
    EXPECT_FALSE(comp<Rigidbody>(*copy).isKinematic);
    EXPECT_TRUE(comp<Rigidbody>(*copy).useGravity);
    // The removal ten seconds after release must still come although the robot stays off.
    p.seconds(11);
    EXPECT_FALSE(copy);
}

TEST(detection, TheButtonHidesWhenAnythingLeavesAndALevelStartForgetsTheCar) {
    Pickup p;
    p.car().OnTriggerStay(p.w.createObject("Crate"));
    EXPECT_FALSE(p.at("PickButton").activeSelf());
    p.inReach();
    EXPECT_EQ(detection::current_car_No, 1);
    // Leaving is not filtered by who leaves: a crate hides the button while the robot is still in
    // reach.
    p.car().OnTriggerExit(p.w.createObject("Crate2"));
    EXPECT_FALSE(p.at("PickButton").activeSelf());
    EXPECT_EQ(detection::current_car_No, 1); // stale, kept
    levelStart();
    EXPECT_EQ(detection::current_car_No, 0);
    EXPECT_FALSE(detection::current_car);
}

TEST(Car_Trigger, OverlappingTriggersHideOnlyTheirOwnButton) {
    Pickup p;
    auto& one = comp<Car_Trigger>(p.at("Park1"));
    auto& two = comp<Car_Trigger>(p.at("Park2"));
    GameObject& robot = p.at("Robot");
    one.OnTriggerExit(robot); // the buttons are found while shown, then hidden
    two.OnTriggerExit(robot);
    EXPECT_FALSE(p.at("Drive").activeSelf());
    // Only the robot brings the button up; a crate entering changes nothing.
    one.OnTriggerEnter(p.w.createObject("Crate"));
    EXPECT_FALSE(p.at("Drive").activeSelf());
    one.OnTriggerEnter(robot);
    // Staying shows the button just as entering does, so both are up before one trigger is left.
    two.OnTriggerStay(robot);
    EXPECT_TRUE(p.at("Drive").activeSelf());
    EXPECT_TRUE(p.at("Drive2").activeSelf());
    two.OnTriggerExit(robot);
    EXPECT_TRUE(p.at("Drive").activeSelf());
    EXPECT_FALSE(p.at("Drive2").activeSelf());
}

// However the frame's time divides into physics steps, the drag of each frame turns once.
TEST(RotateController, TurnsByTheDragOfEachFrameWhateverTheStepsInIt) {
    // A tenfold spread of frame lengths, so that the number of physics steps in a frame differs
    // between the rounds.
    for (double frameTime : {0.005, 1.0 / 60, 0.05}) {
        SCOPED_TRACE(frameTime);
        Pickup p;
        Input& input = Input::of(p.w);
        GameObject& table = p.at("Turntable");
        input.pressPointer({100, 50});
        p.t.frames(1, frameTime);
        // Uneven drags of 10, 20 and 30 pixels add up to the 60 degrees expected below. A drag
        // skipped or applied twice would miss that sum; losing the first, for example, would leave
        // 50.
        for (float x : {110.f, 130.f, 160.f}) {
            input.movePointer({x, 50});
            p.t.frames(1, frameTime);
        }
        input.releasePointer();
        p.t.frames(2, frameTime);
        EXPECT_NEAR(table.transform().eulerAngles().y, 60, 1e-3);
        EXPECT_EQ(comp<RotateController>(table).startPos, (Vec2{}));
        p.t.frames(5, frameTime); // no drag: no turn
        EXPECT_NEAR(table.transform().eulerAngles().y, 60, 1e-3);
    }
}

} // namespace
} // namespace gs
