#include "platform/ai_controller.h"
#include "platform/player_controller.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// What the game adds on top of the kit: a dead enemy is counted once, on the physics step
// after its death, instead of recovering in that step.
struct CountedEnemy : AIController {
    bool check_death = false;
    int* kills = nullptr;
    void recoveryStep() override {
        if (currentHealth() <= 0 && isDead() && !check_death) {
            check_death = true;
            if (kills) ++*kills;
            return;
        }
        recoverHealth();
    }
    static void describe(Describe<CountedEnemy>& d) { d.base<AIController>(); }
};

constexpr double kStep = 0.02;

struct Enemy {
    test::TestApp t;
    GameObject& object = t.world().createObject("Enemy");
    CountedEnemy& ai = object.addComponent<CountedEnemy>();
    int kills = 0;
    int deaths = 0;
    Enemy() {
        ai.chase = false;
        ai.kills = &kills;
        ai.addDeathListener([this](GameObject&) { ++deaths; });
    }
    // Runs exactly `n` physics steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            t.app->frame(kStep);
    }
};

TEST(AIController, HealthAboveTheMaximumIsLoweredToIt) {
    Enemy e;
    e.ai.setCurrentHealth(80);
    e.ai.maxHealth = 50;
    e.steps(1);
    EXPECT_FLOAT_EQ(e.ai.currentHealth(), 50);
    EXPECT_FALSE(e.ai.isDead());
}

TEST(AIController, MaximumOfZeroKillsAndTheDeathIsCountedOnce) {
    Enemy e;
    e.ai.setCurrentHealth(100);
    e.ai.maxHealth = 0;
    e.steps(1);
    EXPECT_FLOAT_EQ(e.ai.currentHealth(), 0);
    EXPECT_TRUE(e.ai.isDead());
    EXPECT_EQ(e.deaths, 1);
    EXPECT_EQ(e.kills, 0); // counted on the next step

    e.steps(1);
    EXPECT_EQ(e.kills, 1);
    e.steps(50);
    EXPECT_EQ(e.kills, 1);
    EXPECT_EQ(e.deaths, 1);
    EXPECT_FLOAT_EQ(e.ai.currentHealth(), 0);
}

TEST(AIController, RecoveryWaitsForTheDelayAfterDamage) {
    Enemy e;
    e.ai.healthRecoveryDelay = 0.5f;
    e.ai.setCurrentHealth(100);
    e.ai.takeDamage(10);
    e.ai.maxHealth = 0;
    // 25 steps of 0.02 s use the delay up; the step after lowers health to the maximum.
    e.steps(25);
    EXPECT_FLOAT_EQ(e.ai.currentHealth(), 90);
    EXPECT_FALSE(e.ai.isDead());
    e.steps(1);
    EXPECT_TRUE(e.ai.isDead());
    e.steps(1);
    EXPECT_EQ(e.kills, 1);
}

TEST(AIController, HealthBelowTheMaximumMovesTowardsItByInterpolation) {
    Enemy e;
    e.ai.maxHealth = 100;
    e.ai.healthRecovery = 1;
    e.ai.setCurrentHealth(50);
    e.steps(1);
    EXPECT_NEAR(e.ai.currentHealth(), 50 + 50 * kStep, 1e-4);
    e.steps(1);
    EXPECT_NEAR(e.ai.currentHealth(), 51 + 49 * kStep, 1e-4);
}

TEST(AIController, ChasesThePlayerInsideItsRadiusAndStrikesThroughSetHealth) {
    test::TestApp t;
    GameObject& player = t.world().createObject("Robot");
    player.setTag("Player");
    auto& pc = player.addComponent<PlayerController>();
    pc.maxHealth = 100;
    pc.setCurrentHealth(25.5f);
    int playerDeaths = 0;
    pc.addDeathListener([&](GameObject&) { ++playerDeaths; });

    GameObject& enemy = t.world().createObject("Enemy");
    enemy.transform().setPosition({0, 0, 8});
    auto& ai = enemy.addComponent<AIController>();
    ai.chaseRadius = 5;
    ai.moveSpeed = 2;
    ai.attackRange = 1;
    ai.attackDamage = 10;
    ai.attackCooldown = 1;

    t.run(1);
    EXPECT_FLOAT_EQ(enemy.transform().position().z, 8); // outside the radius: stays
    enemy.transform().setPosition({0, 0, 4});
    t.run(1); // 2 m/s for 1 s: at 2 m
    EXPECT_NEAR(enemy.transform().position().z, 2, 1e-4);
    t.run(1); // in range after 1.5 s; the first strike comes with the next step
    EXPECT_NEAR(enemy.transform().position().z, 1, 1e-4);
    EXPECT_FLOAT_EQ(pc.currentHealth(), 15); // 25.5 - 10, as a whole number
    t.run(1);
    EXPECT_FLOAT_EQ(pc.currentHealth(), 5);
    t.run(1);
    EXPECT_FLOAT_EQ(pc.currentHealth(), 0); // clamped
    EXPECT_TRUE(pc.isDead());
    t.run(3);
    EXPECT_EQ(playerDeaths, 1);
}

} // namespace
} // namespace gs
