// Collision layers: which pairs of overlapping colliders report to each other, and that a
// change of the hierarchy leaves the colliders' Bullet objects (and what rests on them) alone.

#include "physics_fixture.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using test::PhysicsScene;

// What the second collider of a case is.
enum class Kind { StaticSolid, StaticTrigger, BodyTrigger, KinematicSolid };

struct PairCase {
    const char* name;
    const char* layerA; // a trigger on a kinematic body, as an enemy or a shot is
    Kind kindB;
    const char* layerB;
    bool reports;
};

Collider& colliderOf(GameObject& o) {
    return *o.getComponent<Collider>();
}

class LayerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(LayerPairs, ReportOnlyWhereSomethingCanListen) {
    const PairCase& c = GetParam();
    PhysicsScene s;
    GameObject& a = s.sphere("A", {}, 0.5f, true);
    s.body(a, 1, true);
    colliderOf(a).layer = c.layerA;
    bool triggerB = c.kindB == Kind::StaticTrigger || c.kindB == Kind::BodyTrigger;
    GameObject& b = s.sphere("B", {0.6f, 0, 0}, 0.5f, triggerB);
    if (c.kindB == Kind::BodyTrigger || c.kindB == Kind::KinematicSolid) s.body(b, 1, true);
    colliderOf(b).layer = c.layerB;
    s.probe(a);
    s.probe(b);
    s.steps(3);
    EXPECT_EQ(!s.heardBy("A", "enter").empty(), c.reports);
    EXPECT_EQ(!s.heardBy("B", "enter").empty(), c.reports);
    EXPECT_EQ(!s.heardBy("A", "stay").empty(), c.reports);
    EXPECT_TRUE(s.app.log->lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerPairs,
    ::testing::Values(
        PairCase{"DefaultWithDefault", "Default", Kind::BodyTrigger, "Default", true},
        PairCase{"EnemyWithEnemy", "Enemy", Kind::BodyTrigger, "Enemy", false},
        PairCase{"ShotWithEnemy", "EnemyShot", Kind::BodyTrigger, "Enemy", false},
        PairCase{"ShotWithShot", "EnemyShot", Kind::BodyTrigger, "EnemyShot", false},
        PairCase{"EnemyWithShotOnAStaticTrigger", "Enemy", Kind::StaticTrigger, "EnemyShot", false},
        PairCase{"ShotWithAWall", "EnemyShot", Kind::StaticSolid, "Default", true},
        PairCase{"ShotWithThePlayer", "EnemyShot", Kind::BodyTrigger, "Default", true},
        PairCase{"ShotWithASolidBody", "EnemyShot", Kind::KinematicSolid, "Default", true},
        PairCase{"EnemyWithThePlayer", "Enemy", Kind::BodyTrigger, "Default", true},
        PairCase{"EnemyWithAKillZone", "Enemy", Kind::StaticTrigger, "Default", true},
        PairCase{"EnemyWithALayeredWall", "Enemy", Kind::StaticSolid, "Enemy", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Layers, ASolidBodyPairsByTheLayerItsSolidsShare) {
    struct Case {
        const char* first;
        const char* second;
        bool reports; // with a shot passing through it
    };
    for (Case c : {Case{"Enemy", "Enemy", false}, Case{"Enemy", "Default", true}}) {
        SCOPED_TRACE(std::string(c.first) + "+" + c.second);
        PhysicsScene s;
        GameObject& body = s.sphere("Body", {}, 0.5f);
        s.body(body, 1, true);
        colliderOf(body).layer = c.first;
        GameObject& part = s.box("Part", {0, 2, 0});
        part.setParent(&body);
        colliderOf(part).layer = c.second;
        GameObject& shot = s.sphere("Shot", {0.5f, 0, 0}, 0.2f, true);
        s.body(shot, 1, true);
        colliderOf(shot).layer = "EnemyShot";
        s.probe(shot);
        s.steps(3);
        EXPECT_EQ(!s.heardBy("Shot", "enter").empty(), c.reports);
    }
}

TEST(Layers, AnUnknownLayerSetByCodeIsNamedAndPairsAsDefault) {
    PhysicsScene s;
    GameObject& a = s.sphere("A", {}, 0.5f, true);
    s.body(a, 1, true);
    colliderOf(a).layer = "Enemies";
    GameObject& b = s.sphere("B", {0.6f, 0, 0}, 0.5f, true);
    s.body(b, 1, true);
    colliderOf(b).layer = "Enemy";
    s.probe(a);
    s.steps(2);
    EXPECT_FALSE(s.heardBy("A", "enter").empty());
    EXPECT_TRUE(
        s.app.log->containsPrefix("SphereCollider on A: \"Enemies\" is no collision layer"));
}

// Creating an object changes the hierarchy; the colliders already there keep their Bullet
// objects, so a box asleep on the ground stays asleep instead of being woken by a ground
// that was taken out and put back.
TEST(Layers, NewObjectsElsewhereLeaveASleepingBodyAsleep) {
    PhysicsScene s;
    s.ground();
    GameObject& crate = s.box("Crate", {0, 0.5f, 0});
    Rigidbody& rb = s.body(crate);
    s.steps(200);
    ASSERT_TRUE(rb.isSleeping());
    for (int i = 0; i < 20; ++i) {
        s.sphere("Far" + std::to_string(i), {15, 5, static_cast<float>(i)}, 0.2f, true);
        s.steps(1);
        EXPECT_TRUE(rb.isSleeping()) << "after object " << i;
    }
}

} // namespace
} // namespace gs
