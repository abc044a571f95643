/*
 * Follows a bonus from the enemy's death to the coins in the saved score. Bonus_for_Player drops
 * it, Pick_Bonus takes it on touch and puts it among those waiting, and the level controller turns
 * the waiting ones into score. The stages are linked by static values: onkz for the drop, adding
 * and waiting for the booking. A level start resets them, so a test that sets them by hand must do
 * so after that start.
 */
#include "enemies/enemy_ai.h"
#include "enemies_arena.h"
#include "flow/level_state.h"
#include "level_scene.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "story/bonus_for_player.h"
#include "story/pick_bonus.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct Droppers : test::Arena {
    std::vector<EnemyAI*> enemies;
    // Adds one more enemy with its own dropper. It can be called in the middle of a test, which is
    // how a later arrival arms the drop again.
    EnemyAI& enemy(Vec3 at) {
        GameObject& o = make("Enemy");
        o.transform().setPosition(at);
        auto& ai = o.addComponent<EnemyAI>();
        ai.chase = false;
        o.addComponent<Bonus_for_Player>().bonus_thing = w.findTemplate("Bonus");
        return ai;
    }
    Vec3 bonusAt() const {
        for (GameObject* r : w.roots())
            if (r->name() == "Bonus") return r->transform().position();
        // Stands for no bonus found. No test places an enemy there, so a missing drop cannot pass
        // for a correct position.
        return {-1, -1, -1};
    }
};

TEST(Bonus_for_Player, DropsTwoSecondsAfterTheDeathHalfAUnitUp) {
    Droppers a;
    EnemyAI& e = a.enemy({1, 0, 2});
    e.setHealth(0);
    // The two checks enclose the 2 second delay, at 1.95 and 2.05 seconds after the death.
    a.seconds(1.95);
    EXPECT_EQ(a.copies("Bonus"), 0);
    a.seconds(0.1);
    EXPECT_EQ(a.copies("Bonus"), 1);
    EXPECT_EQ(a.bonusAt(), (Vec3{1, 0.5f, 2}));
}

// The arming is shared by the droppers, not held per enemy. Two deaths at the same moment
// therefore use up one arming and give one bonus, and only the arrival of a third enemy makes a
// second bonus possible.
TEST(Bonus_for_Player, OneDropPerArmingAndAtMostOnePerEnemy) {
    Droppers a;
    EnemyAI& first = a.enemy({});
    EnemyAI& second = a.enemy({});
    first.setHealth(0);
    second.setHealth(0);
    a.seconds(3);
    EXPECT_EQ(a.copies("Bonus"), 1); // both present from the start: one drop
    EnemyAI& late = a.enemy({});     // a later enemy arms the drop again
    a.seconds(3);
    EXPECT_EQ(a.copies("Bonus"), 1); // the dead second enemy does not take that arming
    late.setHealth(0);
    a.seconds(3);
    EXPECT_EQ(a.copies("Bonus"), 2);
}

struct Collector : test::Arena {
    GameObject& robot = make("Robot", "Player");
    GameObject& image = make("BonusImage");
    Pick_Bonus& picker = robot.addComponent<Pick_Bonus>();
    Collector() {
        // Off at the start, so that the image being on later is the result of a touch.
        image.setActive(false);
        picker.BonusImage = &image;
    }
    // Dereferences the new copy at once, so the fixture must hold a template named Bonus.
    GameObject& bonus() { return *w.instantiate(w.findTemplate("Bonus"), {}, {}); }
};

TEST(Pick_Bonus, TheBonusGoesTheImageShowsAndTheBonusWaitsAfterPointSevenSeconds) {
    Collector a;
    GameObject& b = a.bonus();
    Ref<GameObject> ref = &b;
    a.picker.OnTriggerEnter(a.make("Rock"));
    EXPECT_FALSE(a.image.activeSelf());
    a.picker.OnTriggerEnter(b);
    EXPECT_TRUE(a.image.activeSelf());
    // Times from the touch: at 0.65 s the bonus is gone but not yet waiting, at 0.75 s it waits,
    // at 1.15 s the image still shows and at 1.25 s it is off.
    a.seconds(0.65);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Pick_Bonus::adding);
    a.seconds(0.1);
    EXPECT_TRUE(Pick_Bonus::adding);
    a.seconds(0.4);
    EXPECT_TRUE(a.image.activeSelf());
    a.seconds(0.1);
    EXPECT_FALSE(a.image.activeSelf());
}

TEST(Pick_Bonus, BonusesWaitingAreBookedTogetherAndOneBonusOnlyOnce) {
    struct Case {
        int bonuses;     // distinct bonuses touched in one step
        int touchesEach; // entries of each before its removal
        int booked;
    } cases[] = {{1, 1, 1}, {1, 2, 1}, {2, 1, 2}, {2, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonuses);
        SCOPED_TRACE(c.touchesEach);
        Collector a;
        std::vector<GameObject*> bonuses;
        for (int i = 0; i < c.bonuses; ++i) {
            bonuses.push_back(&a.bonus());
            bonuses.back()->addComponent<AudioSource>().clip = "PickUp";
        }
        // No frame runs between these entries, so a bonus already taken still exists and can be
        // entered again. The picker has to recognise it, since removal comes too late to help.
        for (int k = 0; k < c.touchesEach; ++k)
            for (GameObject* b : bonuses)
                a.picker.OnTriggerEnter(*b);
        a.seconds(1);
        EXPECT_EQ(AudioSystem::of(a.w).playCount("PickUp"), c.bonuses) << "one sound a bonus";
        EXPECT_TRUE(Pick_Bonus::adding);
        // Taking returns the number waiting and clears it together with the flag, so a second call
        // gets 0 and nothing is paid twice.
        EXPECT_EQ(Pick_Bonus::takeWaiting(), c.booked);
        EXPECT_FALSE(Pick_Bonus::adding);
        EXPECT_EQ(Pick_Bonus::takeWaiting(), 0);
    }
}

TEST(Pick_Bonus, ALevelStartLeavesNothingWaitingAndTheDropArmed) {
    test::Arena a;
    Pick_Bonus::adding = true;
    Pick_Bonus::waiting = 3;
    // False is the armed state of this flag, so true here means a drop already used up in the
    // level before.
    Bonus_for_Player::onkz = true;
    levelStart();
    EXPECT_FALSE(Pick_Bonus::adding);
    EXPECT_EQ(Pick_Bonus::waiting, 0);
    EXPECT_FALSE(Bonus_for_Player::onkz);
}

// The level controller books every bonus waiting, 100 coins each, on the frame it finds them.
TEST(BonusBooking, TheLevelControllerPaysEveryWaitingBonus) {
    struct Case {
        int waiting;
        int coins;
    } cases[] = {{0, 100}, {1, 100}, {2, 200}}; // 0: the flag raised alone counts as one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        test::LevelContent content;
        test::LevelApp t{content};
        t.prefs().setInt("CurrentLevel", 2);
        t.prefs().setInt("Score", 50);
        t.app->start("Level");
        t.frames(2);
        // Set only after the level has run two frames, because a level start clears both values.
        Pick_Bonus::adding = true;
        Pick_Bonus::waiting = c.waiting;
        t.frames(1);
        EXPECT_EQ(t.prefs().getInt("Score"), 50 + c.coins);
        EXPECT_FALSE(Pick_Bonus::adding);
        // Further frames must not pay again: with two waiting, the score goes from 50 to 250 and
        // stays there.
        t.frames(3);
        EXPECT_EQ(t.prefs().getInt("Score"), 50 + c.coins);
    }
}

} // namespace
} // namespace gs
