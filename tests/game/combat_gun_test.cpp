/*
 * Fires the player's gun, hits the robot's body and flies the delayed bullet in a small simulated
 * scene, then checks what is left there. Effects and bullets are copies of named templates, so
 * most checks count the copies of a name. The gun and the bullet are followed through simulated
 * time, while the body is hit by calling its trigger handler directly. The gun and the robot are
 * built inactive, given their fields and only then activated.
 */
#include "combat/delay_bullet_move.h"
#include "combat/player_body.h"
#include "combat/player_goli.h"
#include "combat_support.h"
#include "platform/animator.h"
#include "platform/bullet_status.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/status.h"

#include <gtest/gtest.h>
#include <optional>

namespace gs {
namespace {

TEST(PlayerGoli, EveryPressFiresTheRobotsBulletFromBothMuzzles) {
    test::CombatApp a;
    a.selectRobot(1);
    a.tagged("Muzzle1", "GoliLocation1", {1, 1, 0});
    a.tagged("Muzzle2", "GoliLocation2", {-1, 1, 0});
    GameObject& holder = a.dormant("Gun");
    auto& gun = holder.addComponent<PlayerGoli>();
    // The selected robot's number is a zero-based index into this list: robot 1 fires "Effect",
    // and "Spark" at index 0 must stay unused.
    gun.ShootParticles = {a.w.findTemplate("Spark"), a.w.findTemplate("Effect")};
    holder.setActive(true);
    a.t.frames(1);
    gun.GoliChlao();
    gun.GoliChlao();
    // Two presses from two muzzles make four bullets, with no waiting time between presses.
    EXPECT_EQ(a.count("Effect"), 4);
    EXPECT_EQ(a.count("Spark"), 0);
    // 2.9 s and then 3.1 s lie on either side of the 3 s lifetime.
    a.t.run(2.9);
    EXPECT_EQ(a.count("Effect"), 4);
    a.t.run(0.2);
    EXPECT_EQ(a.count("Effect"), 0) << "bullets live 3 s";

    // The choice is read at each press, as the gun is not activated again. Index 5 is past the end
    // of the two-entry list and must be ignored, not read.
    a.selectRobot(5); // no bullet for this robot: nothing fired
    gun.GoliChlao();
    EXPECT_EQ(a.count("Effect") + a.count("Spark"), 0);
}

// The scene base is built first, then robot, pb and anim in the order declared, since each one
// uses those before it. The listener keeps a pointer to this object, so a Body must not be copied
// or moved.
struct Body : test::CombatApp {
    GameObject& robot = dormant("Robot");
    PlayerBody& pb = robot.addComponent<PlayerBody>();
    Animator& anim = robot.addComponent<Animator>();
    int deaths = 0;
    explicit Body(float health) {
        pb.DeathParticle = w.findTemplate("Spark");
        pb.addDeathListener([this](GameObject&) { ++deaths; });
        robot.transform().setPosition({3, 0, 4});
        robot.setActive(true);
        pb.setCurrentHealth(health);
    }
    void touch(const char* tag) { pb.OnTriggerEnter(tagged("Thing", tag)); }
};

TEST(HitReaction, GoliTakesThreeWithoutAClamp) {
    struct Case {
        float health;
        float after;
        bool dead;
    };
    // The damage is a plain subtraction of 3: 3.5 leaves 0.5 and lives, exactly 0 is dead, and 2
    // goes on to -1.
    for (const Case& c : std::vector<Case>{
             {100, 97, false}, {3.5f, 0.5f, false}, {3, 0, true}, {2, -1, true}, {-4, -7, true}}) {
        Body b(c.health);
        // Counting from here leaves out any death reported while the starting health was being
        // set, as it might be for -4.
        int deathsBefore = b.deaths;
        b.touch("Goli");
        EXPECT_FLOAT_EQ(b.pb.currentHealth(), c.after) << c.health;
        EXPECT_EQ(b.pb.isDead(), c.dead) << c.health;
        EXPECT_EQ(b.anim.currentState(), "Hit Small Front") << c.health;
        // A death is reported only when health crosses from above zero: 3 to 0 gives one, -4 to -7
        // none, though the hit animation plays in both.
        EXPECT_EQ(b.deaths - deathsBefore, c.health > 0 && c.dead ? 1 : 0) << c.health;
    }
}

TEST(HitReaction, WaterKillsOnceAndLeavesTheEffect) {
    // 100 and 1 both end at exactly 0, so water empties the health instead of taking a fixed
    // amount.
    for (float health : {100.0f, 1.0f}) {
        Body b(health);
        b.touch("Water");
        EXPECT_FLOAT_EQ(b.pb.currentHealth(), 0);
        EXPECT_TRUE(b.pb.isDead());
        EXPECT_EQ(b.deaths, 1);
        ASSERT_EQ(b.count("Spark"), 1);
        EXPECT_LT(distance(b.copies("Spark")[0]->transform().position(), Vec3{3, 0, 4}), 1e-4f);
        b.touch("Water");
        EXPECT_EQ(b.deaths, 1) << "a dead body is not killed again";
        b.t.run(5);
        // The second touch reports no death but still leaves its own effect, and five seconds
        // remove neither.
        EXPECT_EQ(b.count("Spark"), 2) << "the effects stay in the scene";
    }
}

TEST(HitReaction, OtherTagsLeaveTheBodyAlone) {
    // "goli" is there to show that the tag comparison is case-sensitive.
    for (const char* tag : {"Enemy", "goli", "E_Plane", "Untagged"}) {
        Body b(50);
        b.touch(tag);
        EXPECT_FLOAT_EQ(b.pb.currentHealth(), 50) << tag;
        EXPECT_EQ(b.anim.currentState(), "") << tag;
    }
}

// A DelayBulletMove bullet at the origin facing +z, and optionally a wall (a static trigger
// collider) at `wallZ`.
struct Bullet : test::CombatApp {
    GameObject* bullet = nullptr;
    explicit Bullet(std::optional<float> wallZ, const char* wallTag = "Wall") {
        if (wallZ) {
            GameObject& wall = tagged("Wall", wallTag, {0, 0, *wallZ});
            // The wall is 0.2 thick, reaching 0.1 to each side of wallZ, so with wallZ at 0 the
            // bullet starts inside it.
            wall.addComponent<BoxCollider>().size = {4, 4, 0.2f};
        }
        bullet = w.instantiate(w.findTemplate("DelayBullet"), {}, Quat::identity());
    }
    float z() const { return bullet->transform().position().z; }
};

TEST(DelayBulletMove, HangsThenFliesAndIsRemoved) {
    Bullet b(std::nullopt);
    ASSERT_NE(b.bullet->getComponent<Rigidbody>(), nullptr);
    b.t.run(0.9);
    EXPECT_NEAR(b.z(), 0, 1e-4);
    b.t.run(0.6);
    // 1.5 s have passed: 1 s of hanging and 0.5 s at 20 units a second give 10.
    EXPECT_NEAR(b.z(), 10, 1.0) << "20 units a second once moving";
    b.t.run(0.45);
    // Still there at 1.95 s and gone at 2.05 s, which puts the removal at about 2 s.
    EXPECT_EQ(b.count("DelayBullet"), 1);
    b.t.run(0.1);
    EXPECT_EQ(b.count("DelayBullet"), 0) << "removed after delay + duration";
}

TEST(DelayBulletMove, BurstsOnAWallDuringItsDelay) {
    Bullet b(0.0f);
    // Well within the 1 s delay, so the contact must count while the bullet is still hanging.
    b.t.run(0.2);
    EXPECT_EQ(b.count("DelayBullet"), 0);
    ASSERT_EQ(b.count("Spark"), 1);
    EXPECT_LT(length(b.copies("Spark")[0]->transform().position()), 1e-4f);
}

TEST(DelayBulletMove, PassesThroughAnythingButAWall) {
    Bullet b(5.0f, "Enemy");
    b.t.run(1.5);
    EXPECT_GT(b.z(), 6) << "flew through";
    EXPECT_EQ(b.count("Spark"), 0);
    Bullet wall(5.0f);
    // With the right tag, the same obstacle stops the bullet after about 0.25 s of flight, before
    // the 1.5 s are over.
    wall.t.run(1.5);
    EXPECT_EQ(wall.count("DelayBullet"), 0);
    EXPECT_EQ(wall.count("Spark"), 1);
}

TEST(DelayBulletMove, ExplodesOnTheWallWhenItsStatusSaysSo) {
    for (bool explode : {false, true}) {
        Bullet b(0.0f);
        // Placed one unit to the side, so that only a blast with some reach can hurt it: 100 falls
        // to 80 with the explosion and stays at 100 without.
        auto& victim = b.tagged("Victim", "Enemy", {1, 0, 0}).addComponent<Status>();
        auto* status = b.bullet->getComponent<BulletStatus>();
        ASSERT_NE(status, nullptr);
        status->explodeOnHit = explode;
        b.t.run(0.2);
        EXPECT_EQ(b.count("DelayBullet"), 0);
        EXPECT_EQ(victim.health, explode ? 80 : 100) << explode;
    }
}

} // namespace
} // namespace gs
