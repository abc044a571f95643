/*
 * Two ways of changing health are compared here: setHealth clamps to the range from 0 to the
 * maximum, while setCurrentHealth stores what it is given. Both mark the body dead at 0 or below
 * and announce the death once, to a listener in code and to a call bound by name. Rising above 0
 * clears the mark and arms the next announcement.
 */
#include "platform/character_health.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Counts calls bound in data to its operation.
struct DeathBell : Behaviour {
    int rung = 0;
    void Ring() { ++rung; }
    static void describe(Describe<DeathBell>& d) { d.operations<&DeathBell::Ring>(); }
};

struct Body {
    // Declared first because the members below are built from its world.
    test::TestApp t;
    GameObject& object = t.world().createObject("Robot");
    CharacterHealth& health = object.addComponent<CharacterHealth>();
    DeathBell& bell = object.addComponent<DeathBell>();
    int heard = 0;

    // Health is set before the call and the listener are attached, so a starting value is never
    // counted as a death. The listener captures this body's address, so a body must not be copied
    // or moved.
    Body(int maxHealth, float start) {
        health.maxHealth = maxHealth;
        health.setCurrentHealth(start);
        health.onDead.push_back(Call{object.ref(), "DeathBell", "Ring", 0});
        health.addDeathListener([this](GameObject& dying) {
            EXPECT_EQ(&dying, &object);
            ++heard;
        });
    }
};

TEST(CharacterHealth, SetHealthClampsToTheMaximumAndZero) {
    struct Case {
        int maxHealth;
        float start;
        int value;
        float expected;
        bool dead;
    };
    // Start values may lie above the maximum, as in the row 60, 100, 80, where 80 is cut to 60.
    // With a maximum of 0, even a value of 10 ends at 0 and kills.
    const Case cases[] = {
        {100, 50, 57, 57, false}, {100, 50, 150, 100, false}, {100, 50, 100, 100, false},
        {100, 50, 0, 0, true},    {100, 50, -20, 0, true},    {60, 100, 80, 60, false},
        {0, 100, 10, 0, true},    {100, 0.5f, 1, 1, false},
    };
    for (const Case& c : cases) {
        // A fresh body for each case keeps the death counts from adding up.
        Body b(c.maxHealth, c.start);
        b.health.setHealth(c.value);
        SCOPED_TRACE("max " + std::to_string(c.maxHealth) + ", value " + std::to_string(c.value));
        EXPECT_FLOAT_EQ(b.health.currentHealth(), c.expected);
        EXPECT_EQ(b.health.isDead(), c.dead);
        EXPECT_EQ(b.heard, c.dead ? 1 : 0);
        EXPECT_EQ(b.bell.rung, c.dead ? 1 : 0);
    }
}

TEST(CharacterHealth, SetHealthRaisesDeathOnceUntilTheBodyLivesAgain) {
    Body b(100, 40);
    b.health.setHealth(0);
    b.health.setHealth(0);
    b.health.setHealth(-5);
    EXPECT_EQ(b.heard, 1);
    EXPECT_EQ(b.bell.rung, 1);

    // A body given health again is alive, and can die again.
    b.health.setHealth(30);
    EXPECT_FALSE(b.health.isDead());
    b.health.setHealth(0);
    EXPECT_EQ(b.heard, 2);
}

TEST(CharacterHealth, PlainSetterStoresUnclampedAndMarksAndClearsDead) {
    Body b(100, 2);
    b.health.setCurrentHealth(2 - 3.0f);
    EXPECT_FLOAT_EQ(b.health.currentHealth(), -1);
    EXPECT_TRUE(b.health.isDead());
    EXPECT_EQ(b.heard, 1);

    // Already dead: lower still, no second death.
    b.health.setCurrentHealth(b.health.currentHealth() - 3);
    EXPECT_FLOAT_EQ(b.health.currentHealth(), -4);
    EXPECT_TRUE(b.health.isDead());
    EXPECT_EQ(b.heard, 1);

    // Above the maximum is kept as it is; rising above 0 clears the mark.
    b.health.setCurrentHealth(150);
    EXPECT_FLOAT_EQ(b.health.currentHealth(), 150);
    EXPECT_FALSE(b.health.isDead());

    b.health.setCurrentHealth(0);
    EXPECT_TRUE(b.health.isDead());
    EXPECT_EQ(b.heard, 2);
    EXPECT_EQ(b.bell.rung, 2);
}

TEST(CharacterHealth, DeathCallToARemovedObjectIsSkipped) {
    Body b(100, 10);
    GameObject& gone = b.t.world().createObject("Gone");
    gone.addComponent<DeathBell>();
    b.health.onDead.push_back(Call{gone.ref(), "DeathBell", "Ring", 0});
    b.t.world().destroy(gone);
    // Lets the removal take effect before the death. The reference then finds no object, so that
    // call is logged and skipped, while the bell and the listener are still reached.
    b.t.frames(1);
    b.health.setHealth(0);
    EXPECT_EQ(b.heard, 1);
    EXPECT_EQ(b.bell.rung, 1);
    EXPECT_TRUE(b.t.log->containsPrefix("call DeathBell.Ring"));
}

} // namespace
} // namespace gs
