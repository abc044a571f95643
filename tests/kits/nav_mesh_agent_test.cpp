#include "platform/nav_mesh_agent.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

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
        agent.setDestination({0, 0, 10});

        t.run(1);
        EXPECT_NEAR(car.transform().position().z, 4, 1e-3);
        EXPECT_NEAR(length(agent.velocity() - Vec3{0, 0, 4}), 0, 1e-3);
        EXPECT_NEAR(agent.remainingDistance(), 6, 1e-3);

        t.run(4);
        Vec3 p = car.transform().position();
        EXPECT_NEAR(p.z, c.expectedZ, 1e-4);
        EXPECT_FLOAT_EQ(p.y, 1.5f); // height kept
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_EQ(agent.velocity(), Vec3{});
        EXPECT_TRUE(agent.hasPath());
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 1e-4);
        EXPECT_NEAR(car.transform().forward().z, 1, 1e-4); // faces the way it walked
    }
}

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
    agent.setDestination({-10, 0, 0});
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 2, 1e-3);

    agent.isStopped = false;
    agent.setEnabled(false);
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 2, 1e-3);

    agent.setEnabled(true);
    t.run(1);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3);

    agent.resetPath();
    t.run(1);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3);
}

} // namespace
} // namespace gs
