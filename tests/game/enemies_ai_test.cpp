/*
 * Plays out short fights between one enemy and the robot, with real sight lines, movement and
 * damage. Fight sets up the two bodies and an optional wall, and each test then adds the
 * behaviours it needs and lets time pass. Results are read from the robot's health, the enemy's
 * position and the number of shots or sounds. Distances, speeds and waiting times are chosen
 * together, so changing one usually means working out the others again.
 */
#include "enemies/enemy_ai.h"
#include "enemies/enemy_shot.h"
#include "enemies/monster_melee.h"
#include "enemies/soldier_gun.h"
#include "enemies/take_cover.h"
#include "enemies_arena.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/player_controller.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A robot at the origin and an enemy `away` metres down the z axis, optionally with a wall
// half way between them.
struct Fight {
    test::Arena a;
    GameObject& robot = a.make("Robot", "Player");
    PlayerController& health = robot.addComponent<PlayerController>();
    GameObject& enemy = a.make("Enemy", "Enemy");
    explicit Fight(float away, bool wall) {
        // The maximum is set ahead of the health. The damage checks count down from this 100, as
        // in 100 - 8 = 92.
        health.maxHealth = 100;
        health.setHealth(100);
        enemy.transform().setPosition({0, 0, away});
        if (wall) {
            GameObject& w = a.make("Wall");
            w.transform().setPosition({0, 1, away / 2});
            w.addComponent<BoxCollider>().size = {3, 3, 0.5f};
        }
    }
};

TEST(Soldier, ShootsGoliAtARobotItSeesAndHoldsFireBehindAWall) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall between" : "open ground");
        Fight f(6, wall);
        auto& ai = f.enemy.addComponent<EnemyAI>();
        // The range of 8 exceeds the 6 metres between them, so the soldier has no need to come
        // closer and its final position can be checked.
        ai.attackRange = 8; // keeps its distance
        ai.attackDamage = 0;
        auto& gun = f.enemy.addComponent<SoldierGun>();
        gun.bullet = f.a.w.findTemplate("Shot");
        gun.fireInterval = 1;
        f.a.seconds(3.5);
        if (wall) {
            EXPECT_EQ(ai.seenTarget(), nullptr);
            EXPECT_EQ(gun.shots, 0);
        } else {
            EXPECT_EQ(ai.seenTarget(), &f.robot);
            // With one shot a second, 3.5 seconds hold four shots if the first comes at once and
            // three if it comes after a delay. Both are accepted.
            EXPECT_GE(gun.shots, 3);
            EXPECT_LE(gun.shots, 4);
            EXPECT_GE(f.a.copies("Shot"), 1);
        }
        EXPECT_NEAR(f.enemy.transform().position().z, 6, 1e-4); // within range: stands
    }
}

TEST(Soldier, HurtItHidesBehindCoverThenReturnsToTheFight) {
    Fight f(4, false);
    GameObject& cover = f.a.make("Crate");
    // The crate stands to the enemy's side at the same z, so the enemy has to walk round to its
    // far side before the crate blocks the line to the robot.
    cover.transform().setPosition({3, 1, 4});
    cover.addComponent<BoxCollider>().size = {1, 3, 1};
    auto& ai = f.enemy.addComponent<EnemyAI>();
    ai.attackDamage = 0;
    ai.attackRange = 10;
    // With no stagger, the hit does not delay the walk to cover, and the order can be checked one
    // step later.
    ai.staggerTime = 0;
    auto& hide = f.enemy.addComponent<TakeCover>();
    hide.hideTime = 5;
    f.a.steps(2);
    ai.takeDamage(10);
    f.a.steps(1);
    EXPECT_TRUE(ai.hasOrder());
    f.a.seconds(3.5); // there within 8 m at 2.5 m/s
    EXPECT_TRUE(hide.inCover());
    EXPECT_TRUE(ai.arrived());
    EXPECT_FALSE(AIController::lineOfSight(f.a.w, f.robot, f.enemy, 0.5f));
    // The enemy was already in cover at the previous check, so another 5 seconds use up the hide
    // time of 5 and the order has to be dropped.
    f.a.seconds(5);
    EXPECT_FALSE(hide.inCover());
    EXPECT_FALSE(ai.hasOrder());
}

TEST(Monster, StrikesInRangeAndAHitStaggersIt) {
    Fight f(1, false);
    auto& status = f.enemy.addComponent<EnemyStatus>();
    auto& melee = f.enemy.addComponent<MonsterMelee>();
    melee.attackDamage = 8;
    melee.attackCooldown = 1;
    melee.staggerTime = 2;
    f.enemy.addComponent<AudioSource>().clip = "Hit";
    auto blows = [&] { return AudioSystem::of(f.a.w).playCount("Hit"); };
    f.a.steps(1);
    EXPECT_FLOAT_EQ(f.health.currentHealth(), 92);
    EXPECT_EQ(blows(), 1) << "a blow that hurts sounds";
    // The hit is made by lowering the health alone, without a call to the melee behaviour, which
    // therefore has to notice the drop itself.
    status.health -= 20; // a hit
    f.a.seconds(1.5);
    EXPECT_TRUE(melee.staggered());
    EXPECT_FLOAT_EQ(f.health.currentHealth(), 92); // no strike while staggered
    EXPECT_EQ(blows(), 1);
    // This brings the time since the hit to 2.5 seconds. The stagger ends after 2, and the
    // remaining half second is shorter than the cooldown of 1, so exactly one more blow fits: 92 -
    // 8 = 84.
    f.a.seconds(1);
    EXPECT_FALSE(melee.staggered());
    EXPECT_FLOAT_EQ(f.health.currentHealth(), 84);
    EXPECT_EQ(blows(), 2);
}

TEST(EnemyShot, SoundsWhenItHitsTheRobotAndGoesQuietlyOnAWall) {
    struct Case {
        const char* target;
        bool hurts;
    } cases[] = {{"Robot", true}, {"Wall", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The wall is built for both cases, so that either target can be found by name.
        Fight f(4, true);
        GameObject& shot = f.a.make("Shot");
        shot.addComponent<AudioSource>().clip = "Hit";
        auto& mover = shot.addComponent<EnemyShot>();
        Ref<GameObject> alive = &shot;
        mover.OnTriggerEnter(*f.a.w.find(c.target));
        f.a.steps(1);
        EXPECT_FALSE(alive) << "the shot is spent";
        // The sound is counted by the audio system, not read from the shot, which no longer exists
        // at this point.
        EXPECT_EQ(AudioSystem::of(f.a.w).playCount("Hit"), c.hurts ? 1 : 0);
    }
}

TEST(AIController, ChasesRoundAWallToTheRobot) {
    Fight f(8, true);
    auto& ai = f.enemy.addComponent<EnemyAI>();
    // The wall at z = 4 hides the robot from the start, so an enemy that needed sight would have
    // no reason to set off.
    ai.needsSight = false; // knows where the robot is
    ai.attackRange = 1;
    ai.moveSpeed = 3;
    f.a.seconds(8);
    Vec3 p = f.enemy.transform().position();
    // Height is left out of the distance. The limit is the attack range of 1 plus a little slack,
    // and 8 seconds at 3 m/s allow 24 metres for a detour of roughly 8.
    EXPECT_LE(length(Vec3{p.x, 0, p.z}), 1.2f);
    EXPECT_LT(f.health.currentHealth(), 100);
}

} // namespace
} // namespace gs
