/*
 * Places markers in a test world and steps frames to see how the map parts follow them. A
 * MinimapItem carries its icon over a given target, and a Minimap carries its own object over
 * whatever active object has the tag follow_this. Both take x and z from the target and keep their
 * own height, and both look at their target anew as frames pass, so a change shows after a step
 * and not at once.
 */
#include "platform/minimap.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// The item sits on an object of its own and refers to both the enemy and the icon, so either can
// go without taking the item along.
struct Map {
    test::TestApp t;
    GameObject& enemy = t.world().createObject("Enemy");
    GameObject& icon = t.world().createObject("Icon");
    MinimapItem& item = t.world().createObject("Bottle1").addComponent<MinimapItem>();
    Map() {
        enemy.transform().setPosition({3, 0, 4});
        icon.transform().setPosition({0, 50, 0});
        item.setTarget(&enemy);
        item.icon = icon.ref();
    }
};

TEST(MinimapItem, TheIconFollowsItsTarget) {
    Map m;
    m.t.frames(1);
    // x and z come from the enemy, while 50 is the height the icon was given at the start.
    EXPECT_EQ(m.icon.transform().position(), (Vec3{3, 50, 4}));
    EXPECT_TRUE(m.item.hasTarget());
    EXPECT_EQ(m.item.target(), &m.enemy);
}

TEST(MinimapItem, ReportsNoTargetOnceClearedOrItsObjectIsGone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the fixture
        // passed in.
        void (*lose)(Map&);
    };
    const Case cases[] = {
        {"cleared", [](Map& m) { m.item.clearTarget(); }},
        {"destroyed", [](Map& m) { m.t.world().destroy(m.enemy); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map m;
        m.t.frames(1);
        c.lose(m);
        // A destroyed object is still there until the frame ends, so the loss is looked for after
        // a step.
        m.t.frames(1);
        EXPECT_FALSE(m.item.hasTarget());
        EXPECT_EQ(m.item.target(), nullptr);
        // The icon gets one more frame to go dark: when the target is removed at the end of a
        // frame, the item can act on it in the next one at the earliest.
        m.t.frames(1);
        EXPECT_FALSE(m.icon.activeSelf());
    }
}

TEST(Minimap, FollowsTheFirstActiveObjectTaggedFollowThis) {
    test::TestApp t;
    GameObject& robot = t.world().createObject("RobotMarker");
    GameObject& car = t.world().createObject("CarMarker");
    robot.setTag("follow_this");
    robot.transform().setPosition({10, 0, 20});
    robot.transform().setEulerAngles({0, 90, 0});
    car.transform().setPosition({-5, 0, 7});
    GameObject& mapCam = t.world().createObject("MapCamera");
    mapCam.transform().setPosition({0, 100, 0});
    auto& map = mapCam.addComponent<Minimap>();
    map.rotateWithTarget = true;

    t.frames(1);
    // The height of 100 is the camera's own; from the robot's (10, 0, 20) only x and z are taken.
    EXPECT_EQ(mapCam.transform().position(), (Vec3{10, 100, 20}));
    EXPECT_NEAR(mapCam.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(map.target(), &robot);

    // The transformation hands the tag over to the car's marker.
    robot.setTag("Untagged");
    // The tag is looked up again as the map runs, so moving it is enough to change the target; the
    // map needs no call.
    car.setTag("follow_this");
    t.frames(1);
    EXPECT_EQ(mapCam.transform().position(), (Vec3{-5, 100, 7}));

    // An inactive object does not count even with the tag. With no target left the map stays over
    // the last place and does not jump back to the origin.
    car.setActive(false);
    t.frames(1);
    EXPECT_EQ(map.target(), nullptr);
    EXPECT_EQ(mapCam.transform().position(), (Vec3{-5, 100, 7}));
}

} // namespace
} // namespace gs
