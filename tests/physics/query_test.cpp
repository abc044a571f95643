// Raycasts, sphere casts and overlaps, as the kits use them for ground checks and blasts.

#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::PhysicsScene;

// The scene for the tests here that need a mix of colliders: a static floor with its top at y = 0,
// a unit crate with a body, a trigger box two metres wide, and a kinematic robot whose capsule
// reaches from y = 0 to y = 2 with a radius of 0.5 m. The distances expected below follow from
// these positions, so moving an object here shifts them.
struct Yard : PhysicsScene {
    GameObject& floor = ground();
    GameObject& crate = box("Crate", {3, 0.5f, 0});
    GameObject& zone = box("Zone", {-3, 1, 0}, {2, 2, 2}, true);
    GameObject& robot = world().createObject("Robot");
    // The members above are built in the order they are declared, so the three boxes have their
    // colliders before the robot gets its capsule here. The overlap test relies on that order.
    Yard() {
        body(crate);
        robot.transform().setPosition({0, 1, 0});
        robot.addComponent<CapsuleCollider>();
        body(robot, 80, true);
        // New colliders are found from the next step on, so the queries need one step before they
        // can see the yard.
        steps(1);
    }
};

TEST(Queries, ARayDownFindsTheGroundWithPointNormalAndDistance) {
    Yard y;
    auto hit = Physics::raycast(y.world(), {0.5f, 5, 0.5f}, {0, -1, 0}, 10, {.ignore = &y.robot});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &y.floor);
    EXPECT_EQ(hit->collider, y.floor.getComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 5, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
}

TEST(Queries, RaysTable) {
    // Built before the table because some cases take the addresses of its objects.
    Yard y;
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        QueryOptions options;
        const char* expected; // object name, or nullptr for no hit
        float distance;
    };
    // Distances are metres along the normalised direction: from y = 5 along {0, -2, 0} the crate's
    // top at y = 1 is 4 away, not 2. A collider that contains the origin is not hit, triggers
    // count only on request, and a zero direction finds nothing. The ray that passes both crate
    // and robot runs on to x = -4 through the zone and still reports no hit, since the zone is a
    // trigger.
    const Case cases[] = {
        {"onto a body", {3, 5, 0}, {0, -2, 0}, 10, {}, "Crate", 4},
        {"too short", {3, 5, 0}, {0, -1, 0}, 3.9f, {}, nullptr, 0},
        {"no direction", {3, 5, 0}, {0, 0, 0}, 10, {}, nullptr, 0},
        {"endless",
         {3, 500, 0},
         {0, -1, 0},
         std::numeric_limits<float>::infinity(),
         {},
         "Crate",
         499},
        {"through a trigger", {-3, 5, 0}, {0, -1, 0}, 10, {}, "Ground", 5},
        {"onto a trigger when asked", {-3, 5, 0}, {0, -1, 0}, 10, {.hitTriggers = true}, "Zone", 3},
        {"from inside the robot", {0, 1, 0}, {0, -1, 0}, 10, {}, "Ground", 1},
        {"up from inside the crate", {3, 0.5f, 0}, {0, 1, 0}, 10, {}, nullptr, 0},
        {"down from inside the ground", {0, -0.5f, 0}, {0, -1, 0}, 10, {}, nullptr, 0},
        {"sideways out of the crate", {3, 0.5f, 0}, {1, 0, 0}, 10, {}, nullptr, 0},
        {"past the robot when told", {0, 5, 0}, {0, -1, 0}, 10, {.ignore = &y.robot}, "Ground", 5},
        {"onto the robot", {0, 5, 0}, {0, -1, 0}, 10, {}, "Robot", 3},
        {"onto the robot past the crate when told",
         {6, 0.5f, 0},
         {-1, 0, 0},
         10,
         {.ignore = &y.crate},
         "Robot",
         5.5f},
        {"past the crate and the robot when told",
         {6, 0.5f, 0},
         {-1, 0, 0},
         10,
         {.ignore = &y.crate, .ignoreToo = &y.robot},
         nullptr,
         0},
        {"sideways into the crate",
         {0, 0.5f, 0},
         {1, 0, 0},
         10,
         {.ignore = &y.robot},
         "Crate",
         2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = Physics::raycast(y.world(), c.origin, c.direction, c.maxDistance, c.options);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Ends the test on a miss, because the lines below read the hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
    }
}

// Rays that skip triggers look through a tree of the solids of their own: it must follow
// bodies as they move, static colliders moved by game code, and colliders that come and go.
TEST(Queries, RaysFindSolidsWhereTheLastStepLeftThem) {
    Yard y;
    // Drops a ray from y = 5 at the given x with default options, which skip triggers.
    auto down = [&](float x) {
        auto hit = Physics::raycast(y.world(), {x, 5, 0}, {0, -1, 0}, 10);
        return hit ? hit->object->name() : std::string("nothing");
    };
    // The robot is kinematic and the wall has no body, so the single step below must pick up both
    // a moved body and a new static collider.
    y.robot.transform().setPosition({8, 1, 0});
    GameObject& wall = y.box("Wall", {-8, 0.5f, 0});
    EXPECT_EQ(down(-8), "Ground"); // not there before the next step
    y.steps(1);
    EXPECT_EQ(down(8), "Robot");
    EXPECT_EQ(down(0), "Ground");
    EXPECT_EQ(down(-8), "Wall");
    wall.transform().setPosition({-12, 0.5f, 0});
    y.steps(1);
    EXPECT_EQ(down(-8), "Ground");
    EXPECT_EQ(down(-12), "Wall");
    y.crate.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(down(3), "Ground"); // disabled colliders are gone at once
}

TEST(Queries, ASphereCastStopsWhereTheSphereTouches) {
    Yard y;
    // The sphere's centre goes from y = 5 to y = 1.5, where its underside meets the crate's top.
    // The distance is this 3.5 m of travel, while the point lies on the crate at y = 1.
    auto hit = Physics::sphereCast(y.world(), {3, 5, 0}, 0.5f, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &y.crate);
    EXPECT_EQ(hit->rigidbody, y.crate.getComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 3.5f, 0.01f);
    EXPECT_NEAR(hit->point.y, 1, 0.01f);
    // After 3 m the underside is at y = 1.5, still half a metre above the crate.
    EXPECT_FALSE(Physics::sphereCast(y.world(), {3, 5, 0}, 0.5f, {0, -1, 0}, 3));
}

TEST(Queries, OverlapSphereListsTheCollidersInEnableOrder) {
    Yard y;
    // The crate's near face is 0.5 m from the centre and the robot's capsule 1.5 m, both within
    // 1.6 m. The robot comes last because its collider was added last, although the crate stands
    // further along x.
    auto found = Physics::overlapSphere(y.world(), {2, 0.5f, 0}, 1.6f);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Crate", "Robot"}));
    // This sphere lies wholly inside the zone and ends 0.5 m above the ground, so the zone is the
    // only candidate and the default options leave the list empty.
    auto withTriggers = Physics::overlapSphere(y.world(), {-3, 1, 0}, 0.5f, {.hitTriggers = true});
    ASSERT_EQ(withTriggers.size(), 1u);
    EXPECT_EQ(withTriggers[0]->gameObject().name(), "Zone");
    EXPECT_TRUE(Physics::overlapSphere(y.world(), {-3, 1, 0}, 0.5f).empty());
}

TEST(Queries, StaticCollidersMovedOrScaledByGameCodeCountFromTheNextStep) {
    Yard y;
    Transform& t = y.floor.transform();
    t.setPosition({0, -2.5f, 0});
    t.setLocalScale({1, 3, 1}); // now 3 m thick: the top stays at y = -1
    // At x = 10, z = 10 nothing but the floor is under the ray. It still finds the old top at y =
    // 0, as no step has run since the change.
    auto before = Physics::raycast(y.world(), {10, 5, 10}, {0, -1, 0});
    ASSERT_TRUE(before);
    EXPECT_NEAR(before->distance, 5, 1e-3f);
    y.steps(1);
    auto after = Physics::raycast(y.world(), {10, 5, 10}, {0, -1, 0});
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->distance, 6, 1e-3f);
}

// One way to shift the crate's collider by 5 m along +x, with the name that the test instance
// gets.
struct HolderMove {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture and must reach
    // everything through these parameters.
    void (*move)(PhysicsScene& s, GameObject& holder, GameObject& crate);
};

class MovedAboveAStaticCollider : public ::testing::TestWithParam<HolderMove> {};

// A crate under a holder under a base: a change of anything the crate's pose is derived from,
// and not of the crate's own transform, still moves its collider from the next step.
TEST_P(MovedAboveAStaticCollider, CountsFromTheNextStep) {
    PhysicsScene s;
    GameObject& base = s.world().createObject("Base");
    GameObject& holder = s.world().createObject("Holder", &base);
    GameObject& crate = s.box("Crate", {0, 0, 0});
    // With false the crate keeps its local pose under the new parent. All three objects sit at the
    // origin, so it stays there.
    crate.setParent(&holder, false);
    s.steps(2);
    // The scene has no ground, so a hit can only come from the crate.
    auto hitAt = [&](Vec3 origin) {
        return static_cast<bool>(Physics::raycast(s.world(), origin, {0, -1, 0}, 20));
    };
    // Shows that the collider starts at the origin; without this the miss expected after the move
    // would prove nothing.
    ASSERT_TRUE(hitAt({0, 5, 0}));
    GetParam().move(s, holder, crate);
    s.steps(1);
    EXPECT_FALSE(hitAt({0, 5, 0})) << "still where it was";
    EXPECT_TRUE(hitAt({5, 5, 0})) << "not where it went";
}

INSTANTIATE_TEST_SUITE_P(
    Queries, MovedAboveAStaticCollider,
    ::testing::Values(HolderMove{"Parent",
                                 [](PhysicsScene&, GameObject& h, GameObject&) {
                                     h.transform().setLocalPosition({5, 0, 0});
                                 }},
                      HolderMove{"Grandparent",
                                 [](PhysicsScene&, GameObject& h, GameObject&) {
                                     // The holder's parent is the base, two levels above the
                                     // crate.
                                     h.parent()->transform().setPosition({5, 0, 0});
                                 }},
                      HolderMove{"GrandparentTurned",
                                 [](PhysicsScene&, GameObject& h, GameObject&) {
                                     // The base's quarter turn about y carries the holder's local
                                     // +z offset to world +x, so the crate ends at x = 5 like in
                                     // the other cases.
                                     h.transform().setLocalPosition({0, 0, 5}); // turned to +x
                                     h.parent()->transform().setLocalEulerAngles({0, 90, 0});
                                 }},
                      HolderMove{"ReparentedKeepingLocalPose",
                                 [](PhysicsScene& s, GameObject&, GameObject& c) {
                                     GameObject& other = s.world().createObject("Other");
                                     other.transform().setPosition({5, 0, 0});
                                     // Lets the new parent's own move pass in an earlier step, so
                                     // that only the change of parent is left to be noticed.
                                     s.steps(1);
                                     c.setParent(&other, false);
                                 }},
                      HolderMove{"CentreMoved",
                                 [](PhysicsScene&, GameObject&, GameObject& c) {
                                     // No transform changes here: the box alone shifts within its
                                     // object.
                                     if (auto* box = c.getComponent<BoxCollider>())
                                         box->center = {5, 0, 0};
                                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Queries, GravityCanBeChanged) {
    PhysicsScene s;
    GameObject& ball = s.sphere("Ball", {}, 0.5f);
    auto& rb = s.body(ball);
    EXPECT_EQ(Physics::gravity(s.world()), (Vec3{0, -9.81f, 0}));
    // Replaces the default before the first step, so no downward speed builds up. Fifty steps of
    // 0.02 s at 2 m/s² give 2 m/s along z.
    Physics::setGravity(s.world(), {0, 0, 2});
    s.steps(50);
    EXPECT_NEAR(rb.velocity.z, 2, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, 0, 1e-6f);
}

} // namespace
} // namespace gs
