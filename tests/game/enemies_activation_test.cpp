/*
 * Exercises the enemy behaviours that wake, spawn, move, remove or react to enemies, one behaviour
 * per test in a fresh arena. A test wires objects by hand, then either runs frames through steps,
 * seconds or walk, or calls OnTriggerEnter directly in place of a real collision. Kill counts and
 * the staging flag are static, and the tests compare them with absolute numbers, so they have to
 * be at zero once an arena is built. Removal of an object is checked through a Ref, which turns
 * empty when its object is gone. Staged and Patrol hold the larger setups that several tests
 * share.
 */
#include "enemies/destroy_enemy.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_trig.h"
#include "enemies/enemy_wakers.h"
#include "enemies/kill_reactions.h"
#include "enemies/one_by_one.h"
#include "enemies/patrolligpoints.h"
#include "enemies/target_player.h"
#include "enemies_arena.h"
#include "flow/level_state.h"
#include "flow/vGameController.h"
#include "platform/constant_spin.h"
#include "platform/minimap.h"
#include "vehicles/transformation.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Five sleeping stages wired to one OneByOne, plus three enemies whose deaths raise the kill
// count. The stages are plain objects, so the enemies that die and the objects that wake stay
// separate.
struct Staged : test::Arena {
    std::vector<GameObject*> stages;
    OneByOne* staging = nullptr;
    std::vector<EnemyAI*> enemies;
    Staged() {
        GameObject& holder = make("Staging");
        staging = &holder.addComponent<OneByOne>();
        // Collects the five named fields in order, so that the loop can put Stage1 in Enemy1 and
        // so on up to Stage5 in Enemy5.
        Ref<GameObject>* fields[] = {&staging->Enemy1, &staging->Enemy2, &staging->Enemy3,
                                     &staging->Enemy4, &staging->Enemy5};
        for (int i = 0; i < 5; ++i) {
            GameObject& s = make("Stage" + std::to_string(i + 1));
            // A stage starts asleep, so finding it active later means that the staging woke it.
            s.setActive(false);
            *fields[i] = &s;
            stages.push_back(&s);
        }
        for (int i = 0; i < 3; ++i) {
            auto& ai = make("Enemy" + std::to_string(i)).addComponent<EnemyAI>();
            ai.chase = false;
            enemies.push_back(&ai);
        }
        // Runs after the wiring and before the first frame, so a test begins with the staging flag
        // cleared.
        levelStart();
    }
    // Gives the active flags in stage order: index 0 stands for Enemy1 and index 4 for Enemy5.
    std::vector<bool> awake() const {
        std::vector<bool> out;
        for (GameObject* s : stages)
            out.push_back(s->activeSelf());
        return out;
    }
};

TEST(OneByOne, TwoDeathsInOneStepAreBothCountedAndWakeEveryStageUpToTheCount) {
    Staged a;
    a.steps(1);
    EXPECT_EQ(a.awake(), std::vector<bool>(5, false)); // no kills: nobody wakes
    // Both deaths fall between two steps, so the count goes from 0 to 2 without a step that sees
    // 1. Waking just the stage whose number equals the count would leave stage 1 asleep.
    a.enemies[0]->setHealth(0);
    a.enemies[1]->setHealth(0);
    a.steps(1);
    EXPECT_EQ(vGameController::kill, 2);
    EXPECT_TRUE(OneByOne::Ok);
    EXPECT_EQ(a.awake(), (std::vector<bool>{true, true, false, false, false}));
    a.steps(5); // counted deaths stay counted
    EXPECT_EQ(vGameController::kill, 2);
}

TEST(OneByOne, AnObjectiveWakesNobodyAndTheNextDeathWakesWhatWasSkipped) {
    Staged a;
    a.steps(1);
    // Raising the count by hand brings it to 1 without a death. The stages stay asleep because the
    // count alone does not set off the staging.
    ++vGameController::kill; // an objective
    a.steps(1);
    EXPECT_EQ(a.awake(), std::vector<bool>(5, false));
    // The death makes the count 2, so stage 1, passed over at the objective, wakes together with
    // stage 2.
    a.enemies[0]->setHealth(0);
    a.steps(1);
    EXPECT_EQ(a.awake(), (std::vector<bool>{true, true, false, false, false}));
    a.stages[0]->setActive(false); // a stage woken once is not woken again
    // The count becomes 3 and stage 3 wakes. Stage 1 is also within the count, but it has had its
    // turn and stays off.
    a.enemies[1]->setHealth(0);
    a.steps(1);
    EXPECT_EQ(a.awake(), (std::vector<bool>{false, true, true, false, false}));
}

TEST(OneByOne, ALevelStartsWithTheStagingFlagCleared) {
    Staged a;
    // The flag is static and would carry over into the next level if levelStart did not clear it.
    OneByOne::Ok = true;
    levelStart();
    EXPECT_FALSE(OneByOne::Ok);
}

TEST(EnemyAI, ADeadEnemyRaisedAgainIsNotCountedAgain) {
    Staged a;
    a.enemies[0]->setHealth(0);
    a.steps(3);
    // Lifts the dead enemy back to 50 health, and the step after it lets the behaviour see it
    // alive. The second death must still leave the count at 1, so having been counted has to
    // outlast the revival.
    a.enemies[0]->setCurrentHealth(50);
    a.steps(1);
    a.enemies[0]->setHealth(0);
    a.steps(3);
    EXPECT_EQ(vGameController::kill, 1);
}

TEST(enemy_trig, AMonsterIsKilledAndCountedOnceAcrossTwoZones) {
    test::Arena a;
    GameObject& orc = a.make("Orc", "Enemy");
    orc.addComponent<EnemyStatus>();
    enemy_trig& zone1 = a.make("Zone1").addComponent<enemy_trig>();
    enemy_trig& zone2 = a.make("Zone2").addComponent<enemy_trig>();
    Ref<GameObject> ref = &orc;
    // Raised beforehand so that the later check can tell that the zone's kill lowers it, and that
    // it was not simply false from the start.
    OneByOne::Ok = true;
    zone1.OnTriggerEnter(a.make("Robot", "Player"));
    EXPECT_EQ(vGameController::kill, 0);
    zone1.OnTriggerEnter(orc);
    // No frame has run since the first zone took the orc, so the object still exists and can enter
    // a second zone. The kill must be remembered beyond one zone, or the count would reach 2.
    zone2.OnTriggerEnter(orc);
    EXPECT_EQ(vGameController::kill, 1);
    EXPECT_FALSE(OneByOne::Ok);
    a.steps(1);
    EXPECT_FALSE(ref);
}

// The checks sit on both sides of each moment, counted from the death: no effect at 0.95 s, one at
// 1.05 s, the body still there at 4.85 s and gone at 5.05 s.
TEST(destroy_enemy, TheDeathEffectComesAfterOneSecondAndTheEnemyGoesAfterFive) {
    test::Arena a;
    GameObject& enemy = a.make("Enemy");
    enemy.transform().setPosition({1, 0, 2});
    auto& ai = enemy.addComponent<EnemyAI>();
    ai.chase = false;
    // The remover sits on a child of the enemy and has to find the EnemyAI above it. The assertion
    // shows that the link is in place before a frame has run.
    auto& remover = a.make("Body", nullptr, &enemy).addComponent<destroy_enemy>();
    remover.EnemyDeadParticle = a.w.findTemplate("DeathEffect");
    ASSERT_EQ(remover.En_control.get(), &ai);
    Ref<GameObject> body = &remover.gameObject();
    ai.setHealth(0);
    a.seconds(0.95);
    EXPECT_EQ(remover.Shampi, 1);
    EXPECT_EQ(a.copies("DeathEffect"), 0);
    a.seconds(0.1);
    ASSERT_EQ(a.copies("DeathEffect"), 1);
    // The copy is a root object and is found by its template's name. It stands where the enemy
    // stood, turned 90 degrees about the x axis.
    for (GameObject* r : a.w.roots())
        if (r->name() == "DeathEffect") {
            EXPECT_EQ(r->transform().position(), (Vec3{1, 0, 2}));
            EXPECT_NEAR(r->transform().eulerAngles().x, 90, 1e-3);
        }
    a.seconds(3.8);
    EXPECT_TRUE(body);
    a.seconds(0.2); // 5 s after the death: the effect and the body are gone
    EXPECT_EQ(a.copies("DeathEffect"), 0);
    EXPECT_FALSE(body);
}

TEST(BigEnemyActivation, APlayerBodyWakesTheBigEnemyAndTheAreaGoes) {
    for (const char* tag : {"Player", "Player1", "p2"}) {
        SCOPED_TRACE(tag);
        test::Arena a;
        GameObject& big = a.make("Boss");
        GameObject& area = a.make("Area");
        // Switched off while it is wired, so that the behaviour starts with BigEnemy already set.
        // Starting is what puts the boss, active until then, to sleep.
        area.setActive(false);
        auto& r = area.addComponent<BigEnemyActivation>();
        r.BigEnemy = &big;
        area.setActive(true);
        EXPECT_FALSE(big.activeSelf());
        r.OnTriggerEnter(a.make("Rock"));
        EXPECT_FALSE(big.activeSelf());
        Ref<GameObject> ref = &area;
        r.OnTriggerEnter(a.make("Body", tag));
        EXPECT_TRUE(big.activeSelf());
        a.steps(1);
        EXPECT_FALSE(ref);
    }
}

TEST(Instentiate_Enemy, CreatesOneUnrotatedCopyAtItsPlace) {
    test::Arena a;
    GameObject& spawner = a.make("Spawner");
    // The place, the turn and the template must be set before the spawner starts, since the copy
    // appears as soon as it is switched on, without a frame.
    spawner.setActive(false);
    spawner.transform().setPosition({4, 0, 4});
    spawner.transform().setEulerAngles({0, 45, 0});
    spawner.addComponent<Instentiate_Enemy>().Enemy = a.w.findTemplate("Grunt");
    spawner.setActive(true);
    ASSERT_EQ(a.copies("Grunt"), 1);
    for (GameObject* r : a.w.roots())
        if (r->name() == "Grunt") {
            EXPECT_EQ(r->transform().position(), (Vec3{4, 0, 4}));
            // The spawner is turned 45 degrees but the copy faces 0, so only the position is taken
            // over.
            EXPECT_NEAR(r->transform().eulerAngles().y, 0, 1e-3);
            EXPECT_EQ(r->parent(), nullptr);
        }
}

// A walker at the origin with waypoints along the x axis at 5, 10, 15 and so on. The rotor hangs
// two levels below it, so stopping the spin requires a search deeper than the direct children. The
// members build on one another in declaration order, so walker has to stay first.
struct Patrol : test::Arena {
    GameObject& walker = make("Walker");
    NavMeshAgent& agent = walker.addComponent<NavMeshAgent>();
    GameObject& rotor = make("Rotor", nullptr, &make("Mast", nullptr, &walker));
    ConstantSpin& spin = rotor.addComponent<ConstantSpin>();
    Patrolligpoints* p = nullptr;
    std::vector<int> visited;
    Patrol(bool sequenced, int count, std::function<int(int)> pick = {}) {
        // The walker is off until the waypoints, speed and picker are in place, because the first
        // target is chosen when it starts.
        walker.setActive(false);
        p = &walker.addComponent<Patrolligpoints>();
        for (int i = 0; i < count; ++i) {
            GameObject& wp = make("Waypoint" + std::to_string(i));
            wp.transform().setPosition({static_cast<float>(5 * (i + 1)), 0, 0});
            p->waypoints.push_back(&wp);
        }
        p->sequenced = sequenced;
        p->speed = 10;
        p->StoppingDistance = 1;
        // With no function given, the component keeps its own way of picking.
        if (pick) p->setPicker(std::move(pick));
        walker.setActive(true);
    }
    // Runs frames, noting every new target index.
    void walk(double s) {
        // The index is noted before the frame runs, so the starting target comes first in the list
        // and a change made by the last frame is missed. Picking the same index twice in a row
        // shows as one entry.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            if (visited.empty() || visited.back() != p->number) visited.push_back(p->number);
            t.app->frame(1.0 / 60);
        }
    }
};

TEST(Patrolligpoints, SequencedVisitsInOrderAndStopsAtTheLastWithItsRotorsStopped) {
    Patrol a(true, 3);
    a.walk(4);
    // The index wraps to 0 after the last waypoint although the walker goes no further. With the
    // last waypoint at x = 15 and a stopping distance of 1, it halts near x = 14.
    EXPECT_EQ(a.visited, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(a.agent.isStopped);
    EXPECT_FALSE(a.spin.enabled());
    EXPECT_NEAR(a.walker.transform().position().x, 14, 0.5); // stayed at the last one
    EXPECT_FLOAT_EQ(a.agent.speed, 10);
}

TEST(Patrolligpoints, RandomKeepsPickingAndNeverStops) {
    std::vector<int> picks{2, 0, 1, 2, 0, 1, 2};
    size_t next = 0;
    // Stands in for chance with a fixed list that starts over at its end. The walker must pass the
    // number of waypoints, and its very first target also comes from here.
    Patrol a(false, 3, [&](int count) {
        EXPECT_EQ(count, 3);
        return picks[next++ % picks.size()];
    });
    a.walk(6);
    ASSERT_GE(a.visited.size(), 4u);
    EXPECT_EQ((std::vector<int>(a.visited.begin(), a.visited.begin() + 4)),
              (std::vector<int>{2, 0, 1, 2}));
    EXPECT_FALSE(a.agent.isStopped);
    EXPECT_TRUE(a.spin.enabled());
}

TEST(Patrolligpoints, WithoutWaypointsItStaysIdleInEitherMode) {
    // An empty list has no valid index, so both modes must leave the walker at the origin without
    // reading a waypoint.
    for (bool sequenced : {true, false}) {
        Patrol a(sequenced, 0);
        a.walk(1);
        EXPECT_EQ(a.walker.transform().position(), Vec3{});
    }
}

TEST(Patrolligpoints, StopHaltsTheAgentEveryFrame) {
    Patrol a(true, 3);
    a.p->Stop = true;
    a.walk(0.1);
    EXPECT_TRUE(a.agent.isStopped);
    // Taken after a short settling time. The exact comparison one second later means that not even
    // a small drift is allowed.
    Vec3 halted = a.walker.transform().position();
    a.walk(1);
    EXPECT_EQ(a.walker.transform().position(), halted);
}

TEST(target_player, FollowsTheCameraAnchorOfTheBodyInPlay) {
    test::Arena a;
    GameObject& robotCam = a.make("RobotCam");
    GameObject& carCam = a.make("CarCam");
    GameObject& busCam = a.make("BusCam");
    robotCam.transform().setPosition({1, 0, 0});
    carCam.transform().setPosition({0, 2, 0});
    busCam.transform().setPosition({0, 0, 3});
    auto& f = a.make("Follower").addComponent<target_player>();
    f.RobotCamera = &robotCam, f.Car_cam = &carCam, f.JetCamera = &busCam;
    struct Case {
        int body;
        Vec3 at;
    } cases[] = {{0, {1, 0, 0}}, {1, {0, 2, 0}}, {2, {0, 0, 3}}, {7, {0, 0, 3}}};
    for (const Case& c : cases) {
        Transformation::vehicleNumber = c.body;
        a.steps(1);
        EXPECT_EQ(f.transform().position(), c.at) << c.body;
    }
}

TEST(IconDestroy, ClearsTheIconsOnceAtItsKillCountAndPassesOverItemsAlreadyGone) {
    test::Arena a;
    auto& icons = a.make("Icons").addComponent<IconDestroy>();
    GameObject& b1 = a.make("Bottle1");
    GameObject& b2 = a.make("Bottle2");
    GameObject& health = a.make("Health");
    GameObject& target = a.make("Target");
    b1.addComponent<MinimapItem>().setTarget(&target);
    MinimapItem& healthIcon = health.addComponent<MinimapItem>();
    healthIcon.setTarget(&target);
    icons.Bottle1 = &b1, icons.Bottle2 = &b2, icons.Health = &health; // Bottle2 has no item
    icons.IconOff = 2;
    // Leaves the Bottle1 field pointing at an object that is gone when the clearing runs. With
    // Bottle2 lacking an item as well, Health is cleared only if both gaps are passed over.
    a.w.destroy(b1); // picked up before
    a.steps(1);
    vGameController::kill = 2;
    a.steps(1);
    EXPECT_TRUE(icons.on_time);
    EXPECT_FALSE(healthIcon.hasTarget());
}

TEST(CageDestroy, OpensWhileTheKillsEqualTheTarget) {
    test::Arena a;
    GameObject& cage = a.make("Cage");
    GameObject& hero = a.make("Hero");
    Animator& anim = hero.addComponent<Animator>();
    auto& c = a.make("CageDoor").addComponent<CageDestroy>();
    c.Cage = &cage, c.anim = &hero;
    vGameController::LevelEnemies = 3;
    vGameController::kill = 2;
    a.steps(1);
    EXPECT_TRUE(cage.activeSelf());
    vGameController::kill = 3;
    // The victory animation is started on each step in which the kills equal the target, so two
    // steps give a play count of 2.
    a.steps(2);
    EXPECT_FALSE(cage.activeSelf());
    EXPECT_EQ(anim.playCount("Victory2"), 2);
}

} // namespace
} // namespace gs
