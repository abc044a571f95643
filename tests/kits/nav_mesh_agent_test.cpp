/*
 * Gives agents a destination, runs simulated time and checks where they end up, first on open
 * ground and then among box colliders that act as walls. Setting a destination works out the route
 * there and then and tells whether there is one; the steps that follow walk along it at the
 * agent's speed. The route is a list of corners, and a single corner means the straight line to
 * the goal. The last test has several agents share one goal, where they must also keep clear of
 * each other.
 */
#include "platform/collider.h"
#include "platform/nav_mesh_agent.h"
#include "support/test_app.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace gs {
namespace {

// The walk ends at 10 less the stopping distance, so the second case stops at z 8. After one
// second at speed 4 both cases are at z 4 with 6 to go.
TEST(NavMeshAgent, WalksStraightToTheDestinationKeepingItsHeightAndStops) {
    struct Case {
        float stoppingDistance;
        float expectedZ;
    };
    for (Case c : {Case{0, 10}, Case{2, 8}}) {
        SCOPED_TRACE("stopping distance " + std::to_string(c.stoppingDistance));
        test::TestApp t;
        GameObject& car = t.world().createObject("Car");
        car.transform().setPosition({0, 1.5f, 0});
        auto& agent = car.addComponent<NavMeshAgent>();
        agent.speed = 4;
        agent.stoppingDistance = c.stoppingDistance;
        // The goal is at height 0 and the car at 1.5. Distances are measured over the ground: with
        // the height counted, the 6 expected below would be about 6.18.
        agent.setDestination({0, 0, 10});

        t.run(1);
        EXPECT_NEAR(car.transform().position().z, 4, 1e-3);
        EXPECT_NEAR(length(agent.velocity() - Vec3{0, 0, 4}), 0, 1e-3);
        EXPECT_NEAR(agent.remainingDistance(), 6, 1e-3);

        // Five seconds at speed 4 would cover 20, twice the way, so the agent has surely arrived
        // and must not overshoot.
        t.run(4);
        Vec3 p = car.transform().position();
        EXPECT_NEAR(p.z, c.expectedZ, 1e-4);
        EXPECT_FLOAT_EQ(p.y, 1.5f); // height kept
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_EQ(agent.velocity(), Vec3{});
        // Arriving does not drop the path; resetPath does that.
        EXPECT_TRUE(agent.hasPath());
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 1e-4);
        EXPECT_NEAR(car.transform().forward().z, 1, 1e-4); // faces the way it walked
    }
}

// One agent goes through each way of standing still, and x tells whether it moved: 2 after the
// first second, 2 through the halt and the switch-off, then 0 once it may walk to its new goal.
TEST(NavMeshAgent, HaltedOrSwitchedOffItStaysAndANewDestinationKeepsTheHalt) {
    test::TestApp t;
    GameObject& car = t.world().createObject("Car");
    auto& agent = car.addComponent<NavMeshAgent>();
    agent.speed = 2;
    agent.setDestination({10, 0, 0});
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 2, 1e-3);

    agent.isStopped = true;
    t.run(1);
    // The new goal is accepted during the halt but does not lift it. It is the one the agent walks
    // to later, back from 2 towards -10.
    agent.setDestination({-10, 0, 0});
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 2, 1e-3);

    agent.isStopped = false;
    // isStopped is cleared first, so that being switched off is the only thing holding the agent
    // here.
    agent.setEnabled(false);
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 2, 1e-3);

    agent.setEnabled(true);
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3);

    agent.resetPath();
    t.run(1);
    EXPECT_FALSE(agent.hasPath());
    // Without a path the remaining distance is 0, as it also is on arrival at a stopping distance
    // of 0; hasPath tells the two apart.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3);
}

// A static wall: a solid box collider standing on the ground.
GameObject& wall(World& w, Vec3 centre, Vec3 size) {
    // The position is the middle of the box, so a wall of height 2 needs its centre at y 1 to
    // stand on the ground.
    GameObject& o = w.createObject("Wall");
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

TEST(NavMeshAgent, WalksRoundAWallAndArrivesAtTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
    };
    for (Case c : {Case{0}, Case{1.5f}}) {
        SCOPED_TRACE("stopping distance " + std::to_string(c.stoppingDistance));
        test::TestApp t;
        // It covers x from -4 to 4 and z from 4.5 to 5.5. The shortest way round an end is about
        // 13 long, against 10 straight through.
        wall(t.world(), {0, 1, 5}, {8, 2, 1}); // across the straight way from z 0 to z 10
        GameObject& walker = t.world().createObject("Walker");
        auto& agent = walker.addComponent<NavMeshAgent>();
        agent.speed = 4;
        agent.stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(agent.setDestination({0, 0, 10}));
        EXPECT_GT(agent.corners().size(), 1u); // a way round, not the straight line
        EXPECT_GT(agent.remainingDistance(), 10.5f);

        float closest = 1e9f;
        // 600 frames are ten seconds at 60 frames a second, enough for 40 units at speed 4.
        for (int i = 0; i < 600; ++i) {
            t.frames(1);
            Vec3 p = walker.transform().position();
            // Watches the stretch from z 4 to 6, which is the wall's half thickness of 0.5 and
            // another 0.5 on both sides, and keeps the smallest distance from the middle line seen
            // there.
            if (std::abs(p.z - 5) < 0.5f + 0.5f) closest = std::min(closest, std::abs(p.x));
        }
        EXPECT_GE(closest, 4.0f); // passed beyond the wall's end, never through it
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 0.05f);
        EXPECT_NEAR(distance(walker.transform().position(), {0, 0, 10}), c.stoppingDistance, 0.05f);
        EXPECT_EQ(agent.velocity(), Vec3{});
    }
}

TEST(NavMeshAgent, ASpotWalledInAllRoundHasNoRouteAndTheAgentStays) {
    test::TestApp t;
    World& w = t.world();
    wall(w, {0, 1, 4}, {5, 2, 0.5f});
    wall(w, {0, 1, -4}, {5, 2, 0.5f});
    wall(w, {4, 1, 0}, {0.5f, 2, 8.5f});
    wall(w, {-4, 1, 0}, {0.5f, 2, 8.5f});
    GameObject& walker = w.createObject("Walker");
    walker.transform().setPosition({10, 0, 0});
    auto& agent = walker.addComponent<NavMeshAgent>();
    // A goal that can't be reached is refused at once and leaves the agent without a path, so it
    // does not set out and stop at the wall.
    EXPECT_FALSE(agent.setDestination({0, 0, 0}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(Navigation::route(w, {10, 0, 0}, {0, 0, 0}).has_value());
    t.run(1);
    EXPECT_EQ(walker.transform().position(), (Vec3{10, 0, 0}));
    // Outside the box everything is reachable, and a floor or a low kerb is no obstacle.
    wall(w, {0, -0.5f, 0}, {100, 1, 100});
    // The kerb lies across the way from z 0 to z 10 at x 10, but its top is only 0.2 high. The
    // floor's top is at height 0. Neither may add a corner to the route.
    wall(w, {10, 0.1f, 5}, {4, 0.2f, 1});
    EXPECT_TRUE(agent.setDestination({10, 0, 10}));
    EXPECT_EQ(agent.corners().size(), 1u);
}

TEST(NavMeshAgent, AWallSwitchedOffOpensTheWay) {
    test::TestApp t;
    // 40 wide, from x -20 to 20, so going round it is a long detour but still possible.
    GameObject& door = wall(t.world(), {0, 1, 5}, {40, 2, 1});
    GameObject& walker = t.world().createObject("Walker");
    auto& agent = walker.addComponent<NavMeshAgent>();
    t.frames(1);
    ASSERT_TRUE(agent.setDestination({0, 0, 10}));
    EXPECT_GT(agent.corners().size(), 1u);
    door.setActive(false);
    t.frames(1);
    // The destination is set again because that call is what plans the route; the walls count as
    // they stand at that moment.
    ASSERT_TRUE(agent.setDestination({0, 0, 10}));
    EXPECT_EQ(agent.corners().size(), 1u);
}

TEST(NavMeshAgent, WalkersHeadingForOneSpotQueueInsteadOfPilingUp) {
    test::TestApp t;
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = t.world().createObject("Walker");
        // The four start in a row at x -4.5, -1.5, 1.5 and 4.5. The outer ones are 7.5 from the
        // goal, 2.5 seconds at speed 3, so six seconds leave time to settle.
        o.transform().setPosition({static_cast<float>(i) * 3 - 4.5f, 0, -6});
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.speed = 3;
        agent.setDestination({0, 0, 0});
        walkers.push_back(&o);
    }
    t.run(6);
    // Takes each pair once. Two walkers must stay at least 1 apart, with a small allowance for
    // rounding.
    for (size_t i = 0; i < walkers.size(); ++i)
        for (size_t j = i + 1; j < walkers.size(); ++j)
            EXPECT_GE(
                distance(walkers[i]->transform().position(), walkers[j]->transform().position()),
                1.0f - 1e-3f)
                << i << " and " << j;
    // They gather round the spot, each waiting where the others let it stand.
    for (GameObject* o : walkers)
        EXPECT_LT(length(o->transform().position()), 3.5f);
}

} // namespace
} // namespace gs
