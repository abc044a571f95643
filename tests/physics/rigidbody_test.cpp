// Rigid bodies: gravity, forces by mode and mass, kinematic bodies, frozen axes, settling,
// teleports, drag, sleeping and continuous collision.

#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::PhysicsScene;

// The expected values below are worked out with this step length in seconds, so it has to match
// the step the scene runs at. Fifty steps make one second.
constexpr float kStep = 0.02f;

TEST(Rigidbodies, AFallingBoxSettlesOnTheGround) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    GameObject& crate = s.box("Crate", {0, 3, 0});
    auto& rb = s.body(crate, 2);
    // Both objects need a probe, since each side's events are recorded separately.
    s.probe(ground);
    s.probe(crate);
    // Three seconds: about 0.7 s of falling and the rest to come to a halt.
    s.steps(150);
    Vec3 p = crate.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_LT(angle(crate.transform().rotation(), Quat::identity()), 0.5f);
    EXPECT_LT(length(rb.velocity), 0.01f);
    // One collision enter on each side, told the other.
    ASSERT_EQ(s.heardBy("Crate", "collision").size(), 1u);
    EXPECT_EQ(s.heardBy("Crate", "collision")[0].other, "Ground");
    ASSERT_EQ(s.heardBy("Ground", "collision").size(), 1u);
    EXPECT_EQ(s.heardBy("Ground", "collision")[0].other, "Crate");
    // Free fall from 2.5 m above contact takes about 0.71 s.
    EXPECT_NEAR(s.heardBy("Crate", "collision")[0].step * kStep, 0.71f, 0.06f);
}

TEST(Rigidbodies, FreeFallFollowsGravity) {
    PhysicsScene s;
    GameObject& ball = s.sphere("Ball", {0, 100, 0}, 0.5f);
    auto& rb = s.body(ball);
    s.steps(50);
    // Semi-implicit Euler: v = g t exactly, y lags the continuous curve by g t dt / 2.
    EXPECT_NEAR(rb.velocity.y, -9.81f, 1e-3f);
    // After n steps the fall is g dt² n(n + 1) / 2. For 50 steps that is 9.81 * 0.0004 * 1275 =
    // 5.003 m, against 4.905 m on the continuous curve.
    EXPECT_NEAR(ball.transform().position().y, 100 - 0.5f * 9.81f * (1 + kStep), 1e-3f);
}

TEST(Rigidbodies, ForceModesChangeVelocityByMassOrNot) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected; // speed after one step of a push of 10
    };
    // Force is multiplied by the step and divided by the mass, so 10 on 4 kg gives 10 * 0.02 / 4 =
    // 0.05 m/s. Acceleration drops the mass, Impulse drops the step, and VelocityChange drops
    // both.
    const Case cases[] = {
        {ForceMode::Force, 1, 10 * kStep},
        {ForceMode::Force, 4, 10 * kStep / 4},
        {ForceMode::Acceleration, 1, 10 * kStep},
        {ForceMode::Acceleration, 4, 10 * kStep},
        {ForceMode::Impulse, 1, 10},
        {ForceMode::Impulse, 4, 10.0f / 4},
        {ForceMode::VelocityChange, 1, 10},
        {ForceMode::VelocityChange, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
        PhysicsScene s;
        GameObject& o = s.sphere("Ball", {}, 0.5f);
        auto& rb = s.body(o, c.mass);
        // Leaves the push as the only thing that acts on the ball.
        rb.useGravity = false;
        rb.addForce({10, 0, 0}, c.mode);
        s.steps(1);
        EXPECT_NEAR(rb.velocity.x, c.expected, 1e-4f);
        // The push applies to one step only.
        s.steps(4);
        EXPECT_NEAR(rb.velocity.x, c.expected, 1e-4f);
    }
}

TEST(Rigidbodies, TorqueModesTurnByInertiaOrNot) {
    // A ball of radius 0.5 m: inertia 0.4 m r^2 = 0.1 m about every axis.
    struct Case {
        ForceMode mode;
        float mass;
        float expected; // turning speed after one step of a twist of 10, radians per second
    };
    // The same scheme as for pushes, with inertia in place of mass: a Force twist of 10 on 1 kg
    // gives 10 * 0.02 / 0.1 = 2 rad/s, and an Impulse gives 10 / 0.1 = 100.
    const Case cases[] = {
        {ForceMode::Force, 1, 10 * kStep / 0.1f}, {ForceMode::Force, 4, 10 * kStep / 0.4f},
        {ForceMode::Acceleration, 1, 10 * kStep}, {ForceMode::Acceleration, 4, 10 * kStep},
        {ForceMode::Impulse, 1, 10 / 0.1f},       {ForceMode::Impulse, 4, 10 / 0.4f},
        {ForceMode::VelocityChange, 1, 10},       {ForceMode::VelocityChange, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
        PhysicsScene s;
        GameObject& o = s.sphere("Ball", {}, 0.5f);
        auto& rb = s.body(o, c.mass);
        rb.useGravity = false;
        // Angular drag would take a share of the turning speed within the very step that is
        // measured.
        rb.angularDrag = 0;
        rb.addTorque({0, 10, 0}, c.mode);
        s.steps(1);
        // The tolerance is relative because the expected speeds run from 0.2 to 100 rad/s.
        EXPECT_NEAR(rb.angularVelocity.y, c.expected, c.expected * 1e-3f);
        EXPECT_NEAR(rb.angularVelocity.x, 0, 1e-4f);
    }
}

TEST(Rigidbodies, ASteadyForceMovesAHeavyBodyLessThanALightOne) {
    PhysicsScene s;
    GameObject& light = s.sphere("Light", {0, 0, 0}, 0.5f);
    // Five metres to the side, so the two balls never touch on their way along x.
    GameObject& heavy = s.sphere("Heavy", {0, 0, 5}, 0.5f);
    auto& a = s.body(light, 1);
    auto& b = s.body(heavy, 10);
    a.useGravity = b.useGravity = false;
    for (int i = 0; i < 50; ++i) {
        // A force lasts for one step, so a steady one has to be added again before each.
        a.addForce({80, 0, 0});
        b.addForce({80, 0, 0});
        s.steps(1);
    }
    float lightX = light.transform().position().x;
    float heavyX = heavy.transform().position().x;
    EXPECT_NEAR(a.velocity.x, 80.0f, 1e-2f); // F t / m
    EXPECT_NEAR(b.velocity.x, 8.0f, 1e-3f);
    // Both travel by the same stepping, so its lag cancels out of the ratio and the masses alone
    // remain: about 40.8 m against 4.08 m.
    EXPECT_NEAR(lightX / heavyX, 10.0f, 1e-3f);
}

TEST(Rigidbodies, AForceAtAnOffsetPointAlsoTurnsTheBody) {
    PhysicsScene s;
    GameObject& o = s.box("Plank", {}, {4, 0.2f, 1});
    auto& rb = s.body(o);
    rb.useGravity = false;
    // The point is the plank's +x end. The lever {2, 0, 0} crossed with the push {0, 10, 0} gives
    // a twist of {0, 0, 20}, hence the positive turn about z.
    rb.addForceAtPosition({0, 10, 0}, {2, 0, 0}, ForceMode::Impulse);
    s.steps(1);
    EXPECT_GT(rb.velocity.y, 0);
    EXPECT_GT(rb.angularVelocity.z, 0); // lifted at +x: turns about +z
}

TEST(Rigidbodies, KinematicBodiesHoldUnderGravityAndForces) {
    PhysicsScene s;
    GameObject& o = s.box("Platform", {1, 2, 3});
    auto& rb = s.body(o, 1, true);
    for (int i = 0; i < 50; ++i) {
        rb.addForce({100, 100, 100});
        rb.addTorque({50, 0, 0}, ForceMode::Impulse);
        s.steps(1);
    }
    // Compared exactly: a kinematic body's pose must not pick up even a rounding error from the
    // forces.
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(o.transform().rotation(), Quat::identity());
    EXPECT_FALSE(rb.isSleeping());
}

TEST(Rigidbodies, AKinematicBodyMovedByItsTransformPushesDynamicBodies) {
    PhysicsScene s;
    s.ground();
    GameObject& pusher = s.box("Pusher", {-2, 0.5f, 0});
    s.body(pusher, 1, true);
    // 0.05 m per step is 2.5 m/s. The pusher's front starts at x = -1.5 and the crate's near face
    // at -0.25, so they meet after about 25 of the 60 steps.
    pusher.addComponent<test::Mover>().perStep = {0.05f, 0, 0};
    GameObject& crate = s.box("Crate", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    s.body(crate);
    s.steps(60);
    EXPECT_NEAR(pusher.transform().position().x, -2 + 60 * 0.05f, 1e-3f);
    // The pusher's front face is 0.5 m ahead of its centre, so the crate's centre must still be in
    // front of that face and not have been passed through.
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.5f);
}

TEST(Rigidbodies, FrozenAxesHoldUnderGravityForcesAndTorques) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* name;
        C freeze;
        Vec3 moves; // 1 where the position may change, 0 where it must not
        bool turns;
    };
    // The flags in moves and turns restate what each constraint leaves free, so a new case must
    // keep them in line with its constraint.
    const Case cases[] = {
        {"none", C::None, {1, 1, 1}, true},
        {"position x", C::FreezePositionX, {0, 1, 1}, true},
        {"position y", C::FreezePositionY, {1, 0, 1}, true},
        {"position z", C::FreezePositionZ, {1, 1, 0}, true},
        {"all positions", C::FreezePosition, {0, 0, 0}, true},
        {"all rotations", C::FreezeRotation, {1, 1, 1}, false},
        {"everything", C::FreezeAll, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& o = s.box("Box", {0, 10, 0});
        auto& rb = s.body(o);
        rb.constraints = c.freeze;
        // Half a second of pushing along x and z moves a free box about 3.9 m, and gravity alone
        // takes it 1.3 m down, both well past the 0.5 m asked for below.
        for (int i = 0; i < 25; ++i) {
            rb.addForce({30, 0, -30});
            rb.addTorque({3, 5, 7});
            s.steps(1);
        }
        Vec3 p = o.transform().position();
        // Takes off the starting height, so that all three components are plain displacements.
        Vec3 moved{p.x, p.y - 10, p.z};
        for (float axis : {0, 1, 2}) {
            float d = axis == 0 ? moved.x : axis == 1 ? moved.y : moved.z;
            float may = axis == 0 ? c.moves.x : axis == 1 ? c.moves.y : c.moves.z;
            // A frozen axis must hold to the last bit, hence the exact comparison, while a free
            // one only has to move clearly in either direction.
            if (may == 0)
                EXPECT_EQ(d, 0) << "axis " << axis;
            else
                EXPECT_GT(std::fabs(d), 0.5f) << "axis " << axis;
        }
        float turned = angle(o.transform().rotation(), Quat::identity());
        if (c.turns)
            EXPECT_GT(turned, 5.0f);
        else
            EXPECT_EQ(turned, 0.0f);
    }
}

TEST(Rigidbodies, SingleRotationAxesFreezeAlone) {
    PhysicsScene s;
    GameObject& o = s.box("Box", {});
    auto& rb = s.body(o);
    rb.useGravity = false;
    rb.freeze(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // Twists all three axes alike, so any difference between them afterwards comes from the
    // constraints.
    rb.addTorque({5, 5, 5}, ForceMode::Impulse);
    s.steps(10);
    EXPECT_EQ(rb.angularVelocity.x, 0);
    EXPECT_EQ(rb.angularVelocity.z, 0);
    EXPECT_GT(rb.angularVelocity.y, 0.1f);
    EXPECT_TRUE(rb.isFrozen(RigidbodyConstraints::FreezeRotationX));
    // Asking for several flags at once is true only if all of them are set, and here the y axis is
    // still free.
    EXPECT_FALSE(rb.isFrozen(RigidbodyConstraints::FreezeRotation));
}

TEST(Rigidbodies, VelocityWrittenByGameCodeIsTakenAtTheNextStep) {
    PhysicsScene s;
    GameObject& o = s.sphere("Ball", {}, 0.5f);
    auto& rb = s.body(o);
    rb.useGravity = false;
    rb.velocity = {3, 0, 0};
    s.steps(50);
    EXPECT_NEAR(o.transform().position().x, 3.0f, 1e-3f);
    rb.freeze(RigidbodyConstraints::FreezePositionX);
    // The step drops the x part on the frozen axis, keeps the z part, and shows the result in the
    // same field.
    rb.velocity = {5, 0, 2};
    s.steps(1);
    EXPECT_EQ(rb.velocity.x, 0);
    EXPECT_NEAR(rb.velocity.z, 2, 1e-5f);
}

TEST(Rigidbodies, MovingTheTransformOfADynamicBodyPutsItThere) {
    PhysicsScene s;
    s.ground();
    GameObject& crate = s.box("Crate", {0, 0.5f, 0});
    s.body(crate);
    // Lets the body rest on the ground first, so it is moved while in contact and with next to no
    // speed.
    s.steps(10);
    crate.transform().setPosition({5, 4, 0});
    crate.transform().setEulerAngles({0, 45, 0});
    // One step of falling from rest is 9.81 * 0.02² = 0.004 m, so the body must have been placed
    // at the new height instead of being pulled back to the old one.
    s.steps(1);
    Vec3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.y, 4, 0.05f); // one step of falling from there
    EXPECT_NEAR(crate.transform().eulerAngles().y, 45, 0.1f);
}

TEST(Rigidbodies, DragSlowsByOnePlusDragTimesTheStep) {
    PhysicsScene s;
    GameObject& o = s.sphere("Ball", {}, 0.5f);
    auto& rb = s.body(o);
    rb.useGravity = false;
    rb.drag = 2;
    rb.velocity = {10, 0, 0};
    s.steps(50);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, which leaves about 1.407 m/s after 50.
    // The continuous exp(-2) decay would give 1.353, outside the tolerance.
    EXPECT_NEAR(rb.velocity.x, 10 / std::pow(1 + 2 * kStep, 50.0f), 1e-3f);
}

TEST(Rigidbodies, SwitchingKinematicOffReleasesTheBody) {
    PhysicsScene s;
    GameObject& o = s.box("Car", {0, 5, 0});
    auto& rb = s.body(o, 1, true);
    s.steps(20);
    EXPECT_EQ(o.transform().position().y, 5);
    // The force is added before any step has seen the switch, and it must still count: 2000 * 0.02
    // s on 1 kg makes 40 m/s, which the remaining nine steps leave as it is.
    rb.isKinematic = false;
    rb.addForce({0, 0, 2000});
    s.steps(10);
    EXPECT_LT(o.transform().position().y, 5);
    EXPECT_NEAR(rb.velocity.z, 2000 * kStep, 1e-2f);
}

TEST(Rigidbodies, ASleepingBodyWakesWhenTheGroundUnderItChanges) {
    enum class Change { Deactivate, MoveDown, Shrink };
    for (Change change : {Change::Deactivate, Change::MoveDown, Change::Shrink}) {
        SCOPED_TRACE(static_cast<int>(change));
        PhysicsScene s;
        GameObject& ground = s.ground();
        GameObject& crate = s.box("Crate", {0, 0.5f, 0});
        auto& rb = s.body(crate);
        // Five seconds, enough for the crate to fall asleep. The assertion after it matters
        // because a body that was awake all along would fall in any case.
        s.steps(250);
        ASSERT_TRUE(rb.isSleeping());
        switch (change) {
        case Change::Deactivate:
            ground.setActive(false);
            break;
        case Change::MoveDown:
            ground.transform().translate({0, -3, 0});
            break;
        case Change::Shrink:
            ground.transform().setLocalScale({1, 0.01f, 1}); // the top drops by half a metre
            break;
        }
        // Long enough to drop well below 0.4 m, yet too short to fall asleep again. After Shrink
        // the crate lands within about 16 of these 25 steps, with its centre near y = 0.
        s.steps(25);
        EXPECT_FALSE(rb.isSleeping());
        EXPECT_LT(crate.transform().position().y, 0.4f);
    }
}

TEST(Rigidbodies, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    PhysicsScene s;
    GameObject& crate = s.box("Crate", {0, 5, 0});
    auto& rb = s.body(crate);
    s.steps(10);
    s.world().destroy(rb);
    s.steps(1); // the body goes at the end of this frame
    // Read only after the destroy has taken effect, because the crate still falls during that last
    // frame. From here on its height must not change at all.
    float y = crate.transform().position().y;
    s.steps(20);
    EXPECT_EQ(crate.transform().position().y, y);
    auto hit = Physics::raycast(s.world(), {0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate);
    // The collider outlives the body and is still found, but no longer leads to a rigidbody.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST(Rigidbodies, TheSameSceneStepsTheSameWayTwice) {
    // Builds everything anew on each call, so the second run cannot inherit anything from the
    // first.
    auto run = [] {
        PhysicsScene s;
        s.ground();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 20; ++i) {
            // Neighbours are 0.4 m, 0.6 m and at most 0.6 m apart along the axes while the boxes
            // are 1 m wide, so the pile starts with many overlaps. The outcome then depends on the
            // order in which contacts are handled, which is what could differ between runs.
            GameObject& o = s.box("Box", {(i % 4) * 0.4f, 1 + i * 0.6f, (i % 3) * 0.3f});
            o.transform().setEulerAngles({i * 7.0f, i * 11.0f, 0});
            s.body(o, 1 + i % 3);
            boxes.push_back(&o);
        }
        s.steps(150);
        std::vector<float> pose;
        for (GameObject* o : boxes) {
            Vec3 p = o->transform().position();
            Quat q = o->transform().rotation();
            // Seven floats for each box: the position, then the rotation.
            pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return pose;
    };
    std::vector<float> first = run();
    EXPECT_EQ(first, run()); // bit for bit
}

TEST(Rigidbodies, WithoutTheCollidersOfItsOwnABodyStillFalls) {
    PhysicsScene s;
    GameObject& o = s.world().createObject("Empty");
    auto& rb = s.body(o);
    s.steps(10);
    EXPECT_LT(o.transform().position().y, 0);
    EXPECT_LT(rb.velocity.y, 0);
}

TEST(Rigidbodies, ContinuousCollisionStopsFastBodiesAtThinWalls) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        PhysicsScene s;
        s.box("Wall", {0, 0, 0}, {10, 10, 0.05f});
        // The start is chosen so that no step ends in the wall: at 3 m per step the centre goes
        // from -3.5 to -0.5 and then to 2.5, and only a check along the path can notice the wall
        // at 0.
        GameObject& shot = s.sphere("Shot", {0, 0, -3.5f}, 0.1f);
        auto& rb = s.body(shot, 0.1f);
        rb.useGravity = false;
        rb.continuousCollision = continuous;
        rb.velocity = {0, 0, 150}; // 3 m per step
        s.steps(5);
        // Both outcomes are checked. Without the flag the ball must pass, which shows that the
        // setup really is fast enough to need it.
        if (continuous)
            EXPECT_LT(shot.transform().position().z, 0.0f);
        else
            EXPECT_GT(shot.transform().position().z, 1.0f);
    }
}

TEST(Rigidbodies, ATooSmallMassIsRaisedWithAWarningNamingTheObject) {
    PhysicsScene s;
    GameObject& o = s.box("Feather", {});
    // A mass of 0 has no usable inverse for a dynamic body, so it is replaced before the
    // simulation uses it.
    s.body(o, 0);
    s.steps(2);
    EXPECT_TRUE(s.app.log->containsPrefix("Rigidbody on Feather: mass 0"));
    EXPECT_LT(o.transform().position().y, 0); // still a dynamic body
}

TEST(Rigidbodies, ScenesSetTheFieldsByName) {
    const ComponentType& type = componentType<Rigidbody>();
    // A bare component without object or world: setting a field by name needs neither.
    Rigidbody rb;
    ASSERT_NE(type.field("constraints"), nullptr);
    // 63 has the six lowest bits set, one for each position and rotation axis, so it equals
    // FreezeAll. Renumbering the flags would change what such stored numbers mean.
    EXPECT_TRUE(type.field("constraints")->set(rb, Value(63)));
    EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(type.field("isKinematic")->set(rb, Value(true)));
    // A whole number is accepted for a float field and converted.
    EXPECT_TRUE(type.field("mass")->set(rb, Value(3)));
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.mass, 3.0f);
    // A value of the wrong kind is refused by returning false, so flags have to be given as a
    // number and not by name.
    EXPECT_FALSE(type.field("constraints")->set(rb, Value(std::string("all"))));
}

} // namespace
} // namespace gs
