/*
 * Checks which contacts make a projectile leave its effect, and how a vehicle is hurt by bullets
 * and water. Contacts are simulated by calling OnTriggerEnter with an object that carries the tag
 * and components of the case, so no collision has to happen. Both components use the "Spark"
 * template as their effect, and the tests count its copies in the scene and check where they lie.
 */
#include "combat/projectile_impact.h"
#include "combat/vehicle_body.h"
#include "combat_support.h"
#include "platform/collider.h"
#include "platform/player_controller.h"
#include "platform/status.h"
#include "platform/vehicle_controller.h"

#include <functional>
#include <gtest/gtest.h>

namespace gs {
namespace {

// A projectile away from the origin, so an effect left at a default position would be noticed.
struct Projectile : test::CombatApp {
    GameObject& bullet = tagged("Bullet", "E_Plane", {2, 1, 5});
    ProjectileImpact& impact = bullet.addComponent<ProjectileImpact>();
    Projectile() {
        impact.impactEffect = w.findTemplate("Spark");
        impact.impactLifetime = 0.5f;
    }
};

TEST(ProjectileImpact, ShowsTheEffectOnlyWhereSomethingTakesTheHit) {
    struct Case {
        const char* what;
        const char* tag;
        std::function<void(GameObject&)> make;
        bool shows;
    };
    // Solid and trigger colliders must be told apart: the wall's collider is left solid and takes
    // the hit, while trigger volumes such as water let the projectile pass without an effect.
    auto trigger = [](GameObject& o) { o.addComponent<BoxCollider>().isTrigger = true; };
    // Health alone does not decide: the AI enemy and the player form "p2" carry the same
    // CharacterHealth, yet only the enemy gets an effect.
    std::vector<Case> cases{
        {"an AI enemy", "Enemy", [](GameObject& o) { o.addComponent<CharacterHealth>(); }, true},
        {"a monster", "Untagged", [](GameObject& o) { o.addComponent<Status>(); }, true},
        {"a wall", "Wall", [](GameObject& o) { o.addComponent<BoxCollider>(); }, true},
        {"a vehicle", "Untagged", [](GameObject& o) { o.addComponent<CarController>(); }, true},
        {"the robot", "Player", [](GameObject& o) { o.addComponent<PlayerController>(); }, false},
        {"a player form", "p2", [](GameObject& o) { o.addComponent<CharacterHealth>(); }, false},
        {"a waker trigger", "Untagged", trigger, false},
        {"water", "Water", trigger, false},
        {"a weapon lying about", "Weapon", trigger, false},
        {"another projectile", "E_Plane", trigger, false},
        {"a bare marker", "Shoot1", [](GameObject&) {}, false},
    };
    for (const Case& c : cases) {
        Projectile p;
        // Kept far from the projectile so that the position check below can tell which of the two
        // the effect was placed at.
        GameObject& other = p.tagged("Other", c.tag, {9, 9, 9});
        c.make(other);
        p.impact.OnTriggerEnter(other);
        ASSERT_EQ(p.count("Spark"), c.shows ? 1 : 0) << c.what;
        if (!c.shows) continue;
        EXPECT_NEAR(distance(p.copies("Spark")[0]->transform().position(), Vec3{2, 1, 5}), 0, 1e-5)
            << c.what << ": the effect is left where the projectile is";
    }
}

TEST(ProjectileImpact, EachHitLeavesAnEffectForItsLifetime) {
    Projectile p;
    GameObject& enemy = p.tagged("Enemy", "Enemy");
    enemy.addComponent<CharacterHealth>();
    p.impact.OnTriggerEnter(enemy);
    // The hits come at 0 and 0.3 s and each effect lasts 0.5 s, so at 0.6 s only the second is
    // left, and at 0.9 s, past its end at 0.8 s, none.
    p.t.run(0.3);
    p.impact.OnTriggerEnter(enemy);
    EXPECT_EQ(p.count("Spark"), 2);
    p.t.run(0.3);
    EXPECT_EQ(p.count("Spark"), 1) << "the first effect is gone 0.5 s after its hit";
    p.t.run(0.3);
    EXPECT_EQ(p.count("Spark"), 0);

    // The template is optional: clearing it must turn the effect off without upsetting the hit.
    p.impact.impactEffect = {};
    p.impact.OnTriggerEnter(enemy);
    EXPECT_EQ(p.count("Spark"), 0) << "no effect set, nothing shown";
}

// The members are built in the order declared, so the car exists before its components are added
// and has its health before the body that works on it.
struct Vehicle : test::CombatApp {
    GameObject& car = tagged("Car", "Untagged", {4, 0, -2});
    CarController& health = car.addComponent<CarController>();
    VehicleBody& body = car.addComponent<VehicleBody>();
    Vehicle() { body.DeathParticle = w.findTemplate("Spark"); }
    void touch(const char* tag) { body.OnTriggerEnter(tagged("Thing", tag)); }
};

TEST(VehicleBody, BulletsAndWaterHurtTheVehicleLikeTheRobot) {
    Vehicle v;
    v.touch("Goli");
    v.touch("Goli");
    // Two bullets at 3 each take 100 down to 94; the harmless tags below must leave exactly that.
    EXPECT_FLOAT_EQ(v.health.currentHealth(), 94);
    for (const char* harmless : {"E_Plane", "Weapon", "Enemy", "Untagged"})
        v.touch(harmless);
    EXPECT_FLOAT_EQ(v.health.currentHealth(), 94);
    EXPECT_EQ(v.count("Spark"), 0);

    // Water takes all of the remaining 94 at once and, unlike the bullets, leaves an effect at the
    // car's position.
    v.touch("Water");
    EXPECT_TRUE(v.health.isDead());
    EXPECT_FLOAT_EQ(v.health.currentHealth(), 0);
    ASSERT_EQ(v.count("Spark"), 1);
    EXPECT_NEAR(distance(v.copies("Spark")[0]->transform().position(), Vec3{4, 0, -2}), 0, 1e-5);
}

TEST(VehicleBody, WithoutTheKitsHealthNothingHappens) {
    test::CombatApp a;
    GameObject& prop = a.tagged("Prop", "Untagged");
    auto& body = prop.addComponent<VehicleBody>();
    body.DeathParticle = a.w.findTemplate("Spark");
    // Water is the contact that would otherwise both kill and leave an effect, so a count of zero
    // shows that the missing CarController stops the whole reaction.
    body.OnTriggerEnter(a.tagged("Water", "Water"));
    EXPECT_EQ(a.count("Spark"), 0);
}

} // namespace
} // namespace gs
