/*
 * Feeds hits and pickups to enemies, props and the player by calling trigger and particle
 * callbacks directly, so no physics overlap has to be staged. Small fixtures built on test::Arena
 * create the scene objects and wire the receiver's references; a test then delivers hits and moves
 * the world on with steps or seconds. State such as health changes inside the callback, while
 * destroyed objects vanish by the end of the next step, so they are watched through Ref. The kill
 * count and some flags are static, and the expectations need a new arena to find them back at
 * their starting values.
 */
#include "enemies/enemy_ai.h"
#include "enemies/enemy_hits.h"
#include "enemies/one_by_one.h"
#include "enemies/pickups.h"
#include "enemies/wreck_receivers.h"
#include "enemies_arena.h"
#include "flow/vGameController.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/player_controller.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A car with its intact body, its hidden wreck and finish point, and three silent effects. The
// receiver is added after the objects it will be pointed at.
struct Car : test::Arena {
    GameObject& car = make("Car");
    GameObject& intact = make("Intact");
    GameObject& wreck = make("Wreck");
    GameObject& finish = make("Finish");
    BoxCollider& box = car.addComponent<BoxCollider>();
    ParticleSystem& smoke = make("Smoke").addComponent<ParticleSystem>();
    ParticleSystem& fire = make("Fire").addComponent<ParticleSystem>();
    ParticleSystem& blast = make("Blast").addComponent<ParticleSystem>();
    CarHealth_dec* r = nullptr;
    GameObject& weapon = make("Sword", "Weapon");
    Car() {
        // The particle systems were added by the member initializers, before this body runs, so
        // clearing playOnAwake alone could come too late. With stop() as well, a playing effect
        // can be put down to the receiver.
        for (ParticleSystem* p : {&smoke, &fire, &blast})
            p->playOnAwake = false, p->stop();
        wreck.setActive(false);
        finish.setActive(false);
        r = &car.addComponent<CarHealth_dec>();
        r->On_Object = &wreck, r->Off_Object = &intact, r->Finish_Point = &finish;
        r->Smoke_Particle = &smoke, r->Fire_Particle = &fire, r->Blast_particles = &blast;
    }
    // The world does not step between these calls, so n hits land in one step and the receiver has
    // to count them one by one.
    void hits(int n, GameObject& by) {
        for (int i = 0; i < n; ++i)
            r->OnTriggerEnter(by);
    }
};

// A weapon hit takes 4 of the 100 health, so 6 hits leave 76 and the 25th leaves 0. Effects stay
// on once started: at 20 hits the smoke still plays from an earlier hit, and it is the wreck that
// ends both smoke and fire.
TEST(CarHealth_dec, TheTwentyFifthWeaponHitWrecksTheCar) {
    struct Case {
        int hits;
        bool smoke, fire, wrecked;
    } cases[] = {
        {1, false, false, false}, // 96
        {6, true, false, false},  // 76: smoke
        {20, true, false, false}, // 20: neither band adds anything
        {21, true, true, false},  // 16: smoke and fire
        {24, true, true, false},  // 4: still intact
        {25, false, false, true}, // 0: the wreck
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        // A new car for each row, because effects and health carry over from hit to hit and would
        // blur the counts.
        Car a;
        a.hits(c.hits, a.weapon);
        EXPECT_EQ(a.r->Current_Health, 100 - 4 * c.hits);
        EXPECT_EQ(a.smoke.isPlaying(), c.smoke);
        EXPECT_EQ(a.fire.isPlaying(), c.fire);
        EXPECT_EQ(a.blast.isPlaying(), c.wrecked);
        EXPECT_EQ(a.wreck.activeSelf(), c.wrecked);
        EXPECT_EQ(a.finish.activeSelf(), c.wrecked);
        EXPECT_EQ(a.box.enabled(), !c.wrecked);
        // The intact body is destroyed with the wreck, after which the plain reference a.intact
        // must not be touched. The Ref is taken while the object still exists and converts to
        // false once it is gone.
        Ref<GameObject> intact = &a.intact;
        a.steps(1);
        EXPECT_EQ(static_cast<bool>(intact), !c.wrecked);
    }
}

// Thirty hits are more than the 25 that wreck the car, so one accepted tag would show clearly.
// E_Plane is the tag that the enemy receivers further down do react to.
TEST(CarHealth_dec, OnlyHandWeaponsHurtIt) {
    Car a;
    for (const char* tag : {"E_Plane", "Player", "Untagged"}) {
        GameObject& other = a.make("Other", tag);
        a.hits(30, other);
    }
    EXPECT_EQ(a.r->Current_Health, 100);
    EXPECT_EQ(a.r->Health, 100);
}

// Smoke and both flames keep their default of playing from the start, and only the snow is
// silenced. The two position objects begin in opposite states, so that their swap shows when the
// fire is out.
struct Fire : test::Arena {
    GameObject& fireObject = make("Fire");
    ParticleSystem& smoke = make("Smoke").addComponent<ParticleSystem>();
    ParticleSystem& flames = make("Flames").addComponent<ParticleSystem>();
    ParticleSystem& flames1 = make("Flames1").addComponent<ParticleSystem>();
    ParticleSystem& snow = make("Snow").addComponent<ParticleSystem>();
    GameObject& position = make("Position");
    GameObject& snowPosition = make("SnowPosition");
    GameObject& spray = make("Spray");
    Bus_Health* r = nullptr;
    Fire() {
        snow.playOnAwake = false;
        snow.stop();
        position.setActive(false);
        r = &fireObject.addComponent<Bus_Health>();
        r->Smoke_Particle = &smoke, r->Fire_Particle = &flames, r->Fire_Particle1 = &flames1;
        r->Snow_Particles = &snow, r->Position = &position, r->Snow_Position = &snowPosition;
    }
    // A missing key reads as 0, so rows that pay nothing need no stored score.
    int score() { return t.app->prefs().getInt("Score", 0); }
};

// Changes fall at hits 80, 150, 239 and 240, and the rows sit right beside them: 79 against 80,
// 149 against 150, 238 against 239. The smoke ends one hit before the fire counts as out. The row
// with 400 goes 160 hits past the end and must still show 200 coins, which proves a single
// payment.
TEST(Bus_Health, FlamesGoOutInStagesAndTheLastHitPaysOnce) {
    struct Case {
        int hits;
        bool flames, flames1, smoke, out;
        int coins;
    } cases[] = {
        {79, true, true, true, false, 0},      {80, false, true, true, false, 0},
        {149, false, true, true, false, 0},    {150, false, false, true, false, 0},
        {238, false, false, true, false, 0},   {239, false, false, false, false, 0},
        {240, false, false, false, true, 200}, {400, false, false, false, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        Fire a;
        // Health is already full here without a step, so the receiver sets it up while being
        // added.
        EXPECT_EQ(a.r->Current_Health, 240);
        for (int i = 0; i < c.hits; ++i)
            a.r->OnParticleCollision(a.spray);
        EXPECT_EQ(a.flames.isPlaying(), c.flames);
        EXPECT_EQ(a.flames1.isPlaying(), c.flames1);
        EXPECT_EQ(a.smoke.isPlaying(), c.smoke);
        EXPECT_EQ(a.snow.isPlaying(), c.out);
        EXPECT_EQ(a.position.activeSelf(), c.out);
        EXPECT_EQ(a.snowPosition.activeSelf(), !c.out);
        EXPECT_EQ(a.score(), c.coins);
    }
}

struct AiEnemy : test::Arena {
    GameObject& body = make("Enemy");
    EnemyAI& ai = body.addComponent<EnemyAI>();
    // The hit box has no controller of its own and the receiver looks for one while it is being
    // added. Body, controller and parent link must therefore exist before the receiver does, and
    // the order of these members ensures that.
    GameObject& hitBox = make("HitBox", nullptr, &body);
    dec_health& receiver = hitBox.addComponent<dec_health>();
    GameObject& attack = make("Power", "E_Plane");
    AiEnemy() { ai.chase = false; }
};

// The attack does not touch health itself: it drops maxHealth to 0, and the enemy dies when its
// recovery next pulls health down to that maximum. Recovery waits for its delay, so death comes
// later than the hit, and the kill is counted one step after death. Both a zero and a running
// delay are tried.
TEST(dec_health, OneAttackIsLethalAndCountedOnceAfterTheRecoveryDelay) {
    for (float delay : {0.0f, 0.1f}) {
        SCOPED_TRACE(delay);
        AiEnemy a;
        ASSERT_EQ(a.receiver.E_controller.get(), &a.ai); // found on the parent
        a.ai.healthRecoveryDelay = delay;
        a.ai.takeDamage(10); // an earlier hit by something else starts the delay
        a.receiver.OnTriggerEnter(a.attack);
        EXPECT_EQ(a.ai.maxHealth, 0);
        int delaySteps = 0;
        // With a delay of 0 the loop body does not run. The limit of 10 keeps a delay that never
        // ends from hanging the test.
        for (; a.ai.recoveryDelayLeft() > 0 && delaySteps < 10; ++delaySteps)
            a.steps(1);
        // This is a lower bound, which leaves room for a rounding remainder that costs one more
        // step.
        EXPECT_GE(delaySteps, delay > 0 ? 5 : 0);
        EXPECT_FALSE(a.ai.isDead()); // alive while the delay runs
        a.steps(1);                  // the recovery lowers health to the maximum, 0
        EXPECT_TRUE(a.ai.isDead());
        EXPECT_EQ(vGameController::kill, 0);
        a.steps(1); // counted on the next step
        EXPECT_EQ(vGameController::kill, 1);
        EXPECT_TRUE(a.ai.check_death);
        // First time alone and then a second attack get the chance to count the dead enemy again;
        // the steps after the attack allow for the late counting.
        a.steps(10);
        a.receiver.OnTriggerEnter(a.attack);
        a.steps(10);
        EXPECT_EQ(vGameController::kill, 1);
    }
}

TEST(dec_health, OtherTagsAndAMissingControllerChangeNothing) {
    AiEnemy a;
    a.receiver.OnTriggerEnter(a.make("Rock", "Weapon"));
    EXPECT_EQ(a.ai.maxHealth, 100);
    // The complaint is in the log before any hit, so it comes from adding the receiver and not
    // from using it.
    GameObject& loose = a.make("Loose");
    dec_health& orphan = loose.addComponent<dec_health>();
    EXPECT_TRUE(a.t.log->contains(
        "dec_health on \"Loose\": no AIController on the object or its parents; it does nothing"));
    // This tag would kill if there were a controller. Counting lags behind the hit, hence the
    // steps before the check.
    orphan.OnTriggerEnter(a.attack);
    a.steps(2);
    EXPECT_EQ(vGameController::kill, 0);
}

struct Monster : test::Arena {
    GameObject& body = make("Orc", "Enemy");
    EnemyStatus& status = body.addComponent<EnemyStatus>();
    Animator& animator = body.addComponent<Animator>();
    parical_health& receiver = body.addComponent<parical_health>();
    GameObject& attack = make("Power", "E_Plane");
    Monster() {
        // Two hits take 40, so 50 falls to 30, then to 10, and the third hit kills.
        status.health = 50;
        // The flag is static and a death clears it, so it has to be true beforehand for the later
        // check to mean something.
        OneByOne::Ok = true;
    }
};

// The kill is counted inside the callback, but the body stays until the next step. A fourth hit in
// that gap still reaches a living object, and the receiver has to turn it away itself.
TEST(parical_health, TheThirdHitKillsAndAFourthInTheSameStepIsNotCounted) {
    Monster a;
    Ref<GameObject> orc = &a.body;
    a.receiver.OnTriggerEnter(a.attack);
    a.receiver.OnTriggerEnter(a.attack);
    EXPECT_EQ(a.status.health, 10);
    EXPECT_EQ(a.animator.playCount("KB_Hit_m_LowLeft_Weak"), 2);
    EXPECT_EQ(vGameController::kill, 0);
    EXPECT_TRUE(OneByOne::Ok);
    a.receiver.OnTriggerEnter(a.attack);
    a.receiver.OnTriggerEnter(a.attack);
    EXPECT_EQ(vGameController::kill, 1);
    EXPECT_TRUE(a.receiver.dead);
    EXPECT_FALSE(OneByOne::Ok); // the death waits for the staged activation
    a.steps(1);
    EXPECT_FALSE(orc);
}

TEST(parical_health, AMonsterAlreadyKilledByAnotherReceiverIsNotCountedAgain) {
    Monster a;
    // Both receivers sit on one body and share its EnemyStatus, but the second has dealt no blow
    // of its own when it is hit.
    parical_health& second = a.body.addComponent<parical_health>();
    // A hit takes 20, so the first one is already fatal.
    a.status.health = 20;
    a.receiver.OnTriggerEnter(a.attack);
    second.OnTriggerEnter(a.attack); // the other receiver, in the same step
    EXPECT_EQ(vGameController::kill, 1);
}

TEST(destroy_Cube, LogsEachParticleHit) {
    test::Arena a;
    destroy_Cube& cube = a.make("Cube").addComponent<destroy_Cube>();
    cube.OnParticleCollision(a.make("Spray"));
    EXPECT_TRUE(a.t.log->contains("Particle Hit"));
}

// The pickup changes the health held by the PlayerController of the body that enters.
struct Pickup : test::Arena {
    GameObject& robot = make("Robot", "Player");
    PlayerController& health = robot.addComponent<PlayerController>();
    GameObject& item = make("Medkit");
    vHealthItem& pickup = item.addComponent<vHealthItem>();
};

// The value is a level to reach, not an amount to add: 40 health with a value of 80.9 becomes 80,
// not 120. An item that could not raise health is refused and stays in the world for later.
TEST(vHealthItem, HealsUpToItsValueAndNeverLowersHealth) {
    struct Case {
        float before;
        float value;
        float after;
        bool taken;
    } cases[] = {
        {100, 80, 100, false}, // full health: stays
        {40, 80.9f, 80, true}, // below: set to the value, truncated
        {40, 500, 100, true},  // limited to the maximum
        {90, 80, 90, false},   // it would lower health: stays, health kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SCOPED_TRACE(c.value);
        Pickup a;
        a.health.setCurrentHealth(c.before);
        a.pickup.value = c.value;
        Ref<GameObject> item = &a.item;
        a.pickup.OnTriggerEnter(a.robot);
        // The heal is immediate, but a taken item is gone only after a step.
        a.steps(1);
        EXPECT_FLOAT_EQ(a.health.currentHealth(), c.after);
        EXPECT_EQ(!item, c.taken);
    }
}

// One item serves all three entries, so the two refusals must leave it usable. The robot staying
// at 10 while the car rises to 50 shows that the healing goes to the body that entered and not to
// some other player.
TEST(vHealthItem, PlayerTagsOnlyAndBodiesWithoutHealthAreIgnored) {
    Pickup a;
    a.health.setCurrentHealth(10);
    a.pickup.value = 50;
    a.pickup.OnTriggerEnter(a.make("Wall"));
    a.pickup.OnTriggerEnter(a.make("Ghost", "p2")); // a player tag, but no health
    EXPECT_FLOAT_EQ(a.health.currentHealth(), 10);
    GameObject& car = a.make("Car", "Player1");
    PlayerController& carHealth = car.addComponent<PlayerController>();
    carHealth.setCurrentHealth(10);
    a.pickup.OnTriggerEnter(car);
    EXPECT_FLOAT_EQ(carHealth.currentHealth(), 50);
}

// The flag is static and the previous tag's pass left it true, yet each pass first expects false.
// That holds only if the flag is reset between arenas.
TEST(Recover_Health, AnyPlayerTagTakesItForTheRestOfTheRun) {
    for (const char* tag : {"Player", "Player1", "p2"}) {
        SCOPED_TRACE(tag);
        test::Arena a;
        GameObject& item = a.make("Recover");
        auto& r = item.addComponent<Recover_Health>();
        r.OnTriggerEnter(a.make("Rock"));
        EXPECT_FALSE(Recover_Health::Recover_health);
        Ref<GameObject> ref = &item;
        r.OnTriggerEnter(a.make("Body", tag));
        a.steps(1);
        EXPECT_TRUE(Recover_Health::Recover_health);
        EXPECT_FALSE(ref);
    }
}

// The receiver finds its parent and the bomb by itself while being added, so both must exist
// before the constructor body runs. The tank stands away from the origin so that a wreck spawned
// at a default position would be noticed.
struct Exploding : test::Arena {
    GameObject& parent = make("Tanker");
    GameObject& self = make("Tank", nullptr, &parent);
    GameObject& bomb = make("Bomb", "Explode");
    AudioSource& boom = bomb.addComponent<AudioSource>();
    Fire_Reaction* r = nullptr;
    GameObject& attack = make("Power", "E_Plane");
    GameObject& rock = make("Rock");
    Exploding() {
        boom.clip = "Boom";
        self.transform().setPosition({3, 0, 1});
        r = &self.addComponent<Fire_Reaction>();
        r->spawnCar = w.findTemplate("Wreck");
        r->blastparticle = w.findTemplate("Blast");
    }
};

// The explosion spawns a wreck and a blast where the receiver stands, plays the bomb's sound,
// hides the parent and sets the count back to 0. Hiding the parent also switches off the receiver
// beneath it, so the timed removal of the copies cannot depend on the receiver still running.
TEST(Fire_Reaction, ExplodesOnAnAttackEnteringSecondAndCountsAgainFromZero) {
    Exploding a;
    EXPECT_EQ(a.r->parent_1.get(), &a.parent);
    EXPECT_EQ(a.r->Bomb.get(), &a.bomb);
    a.r->OnTriggerEnter(a.attack); // the first entry never explodes
    EXPECT_EQ(a.r->firehitCount, 1);
    EXPECT_EQ(a.copies("Wreck"), 0);
    a.r->OnTriggerEnter(a.attack);
    EXPECT_EQ(a.r->firehitCount, 0);
    EXPECT_EQ(a.copies("Wreck"), 1);
    ASSERT_TRUE(a.r->particles);
    EXPECT_TRUE(a.r->particles->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(a.r->dumyforCar->transform().position(), (Vec3{3, 0, 1}));
    EXPECT_TRUE(a.boom.isPlaying());
    EXPECT_FALSE(a.parent.activeSelf());
    // The two waits add up to 7.6 s and so enclose the 7.5 s lifetime from both sides.
    a.seconds(7.4);
    EXPECT_EQ(a.copies("Wreck"), 1);
    EXPECT_EQ(a.copies("Blast"), 1);
    a.seconds(0.2); // gone 7.5 s after the explosion, though the receiver is hidden
    EXPECT_EQ(a.copies("Wreck"), 0);
    EXPECT_EQ(a.copies("Blast"), 0);
}

// Rocks raise the count to 3 without an explosion, and then a single attack is enough. What an
// attack needs is some earlier entry, not an earlier attack.
TEST(Fire_Reaction, AnyEntryCountsButOnlyAnAttackExplodes) {
    Exploding a;
    for (int i = 0; i < 3; ++i)
        a.r->OnTriggerEnter(a.rock);
    EXPECT_EQ(a.r->firehitCount, 3);
    EXPECT_EQ(a.copies("Wreck"), 0);
    a.r->OnTriggerEnter(a.attack);
    EXPECT_EQ(a.copies("Wreck"), 1);
    EXPECT_EQ(a.r->firehitCount, 0);
}

// The rubble starts hidden and both effects silent, so whatever is on afterwards was switched on
// by the trigger.
struct Blast : test::Arena {
    GameObject& trigger = make("BlastTrigger");
    GameObject& off = make("Barrier");
    GameObject& on = make("Rubble");
    ParticleSystem& p1 = make("P1").addComponent<ParticleSystem>();
    ParticleSystem& p2 = make("P2").addComponent<ParticleSystem>();
    AudioSource& sound = make("Sound").addComponent<AudioSource>();
    Blast_Trigger* r = nullptr;
    Blast() {
        on.setActive(false);
        for (ParticleSystem* p : {&p1, &p2})
            p->playOnAwake = false, p->stop();
        sound.clip = "Blast";
        r = &trigger.addComponent<Blast_Trigger>();
        r->Off_Object = &off, r->On_Object = &on;
        r->Blast_particles = &p1, r->Blast_particle1 = &p2, r->blast = &sound;
    }
};

TEST(Blast_Trigger, EveryPlayerTagSetsItOffAndTwoBodiesInOneStepCountOnce) {
    for (const char* tag : {"Player", "Player1", "p2"}) {
        SCOPED_TRACE(tag);
        Blast a;
        // Trigger and barrier are both destroyed by the blast, so they are followed by Ref and not
        // by the fixture's references.
        Ref<GameObject> trigger = &a.trigger, off = &a.off;
        a.r->OnTriggerEnter(a.make("Rock"));
        // Besides the rock being ignored, this shows that the static count starts at 0 in each
        // pass.
        EXPECT_EQ(vGameController::kill, 0);
        a.r->OnTriggerEnter(a.make("Body", tag));
        a.r->OnTriggerEnter(a.make("Robot", "Player")); // same step, before the removal
        EXPECT_EQ(vGameController::kill, 1);
        EXPECT_TRUE(vGameController::Check_MComplete);
        EXPECT_TRUE(a.on.activeSelf());
        EXPECT_TRUE(a.p1.isPlaying());
        EXPECT_TRUE(a.p2.isPlaying());
        EXPECT_TRUE(a.sound.isPlaying());
        a.steps(1);
        EXPECT_FALSE(trigger);
        EXPECT_FALSE(off);
    }
}

} // namespace
} // namespace gs
