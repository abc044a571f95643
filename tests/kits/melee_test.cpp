// The melee kit's swing: a weapon's edges strike only while it swings, each swing anew, and
// what they touch is told by the edge, not the character holding it.

#include "platform/collider.h"
#include "platform/melee.h"
#include "platform/rigidbody.h"
#include "support/test_app.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gs {
namespace {

// Counts what enters the triggers of its object (and of bodies' children).
struct Touches : Behaviour {
    std::vector<std::string> entered;
    void OnTriggerEnter(GameObject& other) { entered.push_back(other.name()); }
    static void describe(Describe<Touches>&) {}
};
GS_COMPONENT(Touches);

GameObject& kinematic(World& w, const char* name, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return o;
}

struct Swordsman {
    test::TestApp t;
    World& w = t.world();
    GameObject& robot = kinematic(w, "Robot");
    MeleeManager& melee = robot.addComponent<MeleeManager>();
    Touches& robotTouches = robot.addComponent<Touches>();
    GameObject& sword = w.createObject("Sword", &robot);
    MeleeWeapon& weapon = sword.addComponent<MeleeWeapon>();
    GameObject& edge = kinematic(w, "Edge", &sword);
    Touches& edgeTouches = edge.addComponent<Touches>();
    GameObject& enemy = kinematic(w, "Enemy");
    BoxCollider& blade = edge.addComponent<BoxCollider>();

    Swordsman() {
        robot.addComponent<CapsuleCollider>();
        blade.isTrigger = true;
        blade.setEnabled(false); // as scene data keeps edges between swings
        blade.size = {1.6f, 1.6f, 1.4f};
        edge.transform().setLocalPosition({0, 0, 1.1f});
        enemy.addComponent<CapsuleCollider>();
        enemy.transform().setPosition({0, 0, 1.6f});
        // Water under the edge's reach: touched by the edge, it must not reach the robot.
        GameObject& water = w.createObject("Water");
        water.addComponent<BoxCollider>().isTrigger = true;
        water.transform().setPosition({0, 0, 1.4f});
        weapon.swingTime = 0.3f;
        t.frames(2);
    }
};

TEST(MeleeSwing, EdgesStrikeOnlyInASwingAndEachSwingAnew) {
    Swordsman s;
    EXPECT_FALSE(s.melee.attack()) << "an empty hand does not swing";
    s.melee.setRightWeapon(&s.weapon);
    EXPECT_FALSE(s.blade.enabled()) << "a carried weapon touches nothing";
    s.t.frames(5);
    EXPECT_TRUE(s.edgeTouches.entered.empty());

    ASSERT_TRUE(s.melee.attack());
    EXPECT_TRUE(s.melee.swinging());
    s.t.frames(3);
    auto enemyHits = [&] {
        return std::count(s.edgeTouches.entered.begin(), s.edgeTouches.entered.end(), "Enemy");
    };
    EXPECT_EQ(enemyHits(), 1) << "the edge is told of the enemy once";
    for (const std::string& name : s.robotTouches.entered)
        EXPECT_NE(name, "Water") << "the edge's touches are not the robot's";

    s.t.run(0.35);
    EXPECT_FALSE(s.melee.swinging());
    EXPECT_FALSE(s.blade.enabled()) << "the swing is over";

    ASSERT_TRUE(s.melee.attack());
    s.t.frames(3);
    EXPECT_EQ(enemyHits(), 2) << "a new swing strikes what is still in reach";
}

TEST(MeleeSwing, AHiddenOrChangedWeaponEndsTheSwing) {
    Swordsman s;
    s.melee.setRightWeapon(&s.weapon);
    ASSERT_TRUE(s.melee.attack());
    s.melee.clearRightWeapon();
    EXPECT_FALSE(s.blade.enabled()) << "a weapon let go of stops striking";
    s.melee.setRightWeapon(&s.weapon);
    s.sword.setActive(false);
    EXPECT_FALSE(s.melee.attack()) << "a hidden weapon does not swing";
}

} // namespace
} // namespace gs
