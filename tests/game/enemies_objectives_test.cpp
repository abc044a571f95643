/*
 * Checks the things that are not ordinary enemies yet change the kill count, wake groups or end
 * the robot's life. Bodies are handed straight to OnTriggerEnter, so what matters is their tag and
 * the order of entries, not their position. Several entries are made within one step on purpose,
 * because an object marked for removal still reacts until the next frame. The level number is read
 * from the preferences and decides which target car counts.
 */
#include "enemies/objectives.h"
#include "enemies/player_dead.h"
#include "enemies/target_cars.h"
#include "enemies_arena.h"
#include "flow/vGameController.h"
#include "platform/collider.h"
#include "platform/player_controller.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(Key_Active, CountsOnceForTwoPlayerBodiesInOneStep) {
    test::Arena a;
    GameObject& key = a.make("Key");
    auto& k = key.addComponent<Key_Active>();
    Ref<GameObject> ref = &key;
    k.OnTriggerEnter(a.make("Rock"));
    EXPECT_EQ(vGameController::kill, 0);
    k.OnTriggerEnter(a.make("Car", "p2"));
    // The key is already used but still present, as no frame has run. It has to remember the first
    // entry, or the count would become 2.
    k.OnTriggerEnter(a.make("Robot", "Player"));
    EXPECT_EQ(vGameController::kill, 1);
    EXPECT_TRUE(vGameController::Check_MComplete);
    EXPECT_TRUE(k.lag_gya);
    a.steps(1);
    EXPECT_FALSE(ref);
}

// Which player tags set off each wake area.
TEST(WakeAreas, AcceptTheirOwnPlayerTagsOnly) {
    // The three flags are the expected outcome for IsTriggerActive, ObjectTrigger and map_On in
    // turn. Only map_On accepts Player1 as well as Player, and the last two tags set off none of
    // them.
    struct Case {
        const char* tag;
        bool trigger, object, map;
    } cases[] = {
        {"Player", true, true, true},
        {"Player1", false, false, true},
        {"p2", false, false, false},
        {"E_Plane", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        test::Arena a;
        GameObject& body = a.make("Body", c.tag);

        GameObject& wave = a.make("Wave");
        wave.setActive(false);
        GameObject& area = a.make("Area");
        auto& areaCollider = area.addComponent<BoxCollider>();
        auto& trigger = area.addComponent<IsTriggerActive>();
        trigger.TriggerEnemy = &wave;
        trigger.OnTriggerEnter(body);
        EXPECT_EQ(wave.activeSelf(), c.trigger);
        // An accepted body switches the collider off at once, which keeps later bodies from
        // setting off the area again. A refused body leaves it on.
        EXPECT_EQ(areaCollider.enabled(), !c.trigger);

        GameObject& gate = a.make("Gate");
        GameObject& rubble = a.make("Rubble");
        rubble.setActive(false);
        GameObject& swap = a.make("Swap");
        auto& swapBox = swap.addComponent<BoxCollider>();
        auto& objectTrigger = swap.addComponent<ObjectTrigger>();
        objectTrigger.OffThing = &gate, objectTrigger.OnThings = &rubble;
        // One reference follows the object to be removed and the other the behaviour itself, since
        // the two go at different times.
        Ref<GameObject> gateRef = &gate;
        Ref<ObjectTrigger> behaviour = &objectTrigger;
        objectTrigger.OnTriggerEnter(body);
        EXPECT_EQ(rubble.activeSelf(), c.object);
        EXPECT_EQ(swapBox.enabled(), !c.object);

        GameObject& group = a.make("Group");
        group.setActive(false);
        GameObject& map = a.make("Map");
        auto& mapOn = map.addComponent<map_On>();
        mapOn.Enemies = &group;
        Ref<GameObject> mapRef = &map;
        mapOn.OnTriggerEnter(body);
        EXPECT_EQ(group.activeSelf(), c.map);

        // Waking and the colliders are checked straight after the entry, but removed objects
        // disappear only once a frame has run.
        a.steps(1);
        EXPECT_EQ(!gateRef, c.object);
        EXPECT_EQ(!mapRef, c.map);
        EXPECT_TRUE(behaviour);
        a.seconds(2.05); // the swap's behaviour goes 2 s later, its object stays
        EXPECT_EQ(!behaviour, c.object);
    }
}

template <class CarType>
int killsInLevel(int level) {
    test::Arena a;
    // Written before the car is added, so the level is right whether the car reads it at its start
    // or on a hit.
    a.t.app->prefs().setInt("CurrentLevel", level);
    auto& car = a.make("Car").addComponent<CarType>();
    GameObject& attack = a.make("Power", "E_Plane");
    car.OnTriggerEnter(attack); // the first entry never counts
    car.OnTriggerEnter(attack); // counts, and the count starts again
    // Holds in levels where the car does not count too, since this function runs for every row of
    // the table below.
    EXPECT_EQ(car.firehitCount, 0);
    // An untagged body must not count. In the right level the three attacks give 0 + 1 + 1, so the
    // result is 2, and a counted rock would show as a higher number.
    car.OnTriggerEnter(a.make("Rock"));
    car.OnTriggerEnter(attack); // counts again: the car stays
    return vGameController::kill;
}

// Each car has two levels: yellow 5 and 25, red 11 and 31, ambulance 17 and 37. Level 45 is
// yellow's 25 plus another 20 and gives nothing, so the pattern does not go on repeating.
TEST(TargetCars, CountInTheirLevelNAndNPlusTwentyOnly) {
    struct Case {
        int level;
        int yellow, red, ambulance;
    } cases[] = {
        {5, 2, 0, 0},  {25, 2, 0, 0}, {6, 0, 0, 0},  {45, 0, 0, 0}, {11, 0, 2, 0},
        {31, 0, 2, 0}, {17, 0, 0, 2}, {37, 0, 0, 2}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(killsInLevel<Car_Yellow>(c.level), c.yellow);
        EXPECT_EQ(killsInLevel<Car_color_Red_Destroy>(c.level), c.red);
        EXPECT_EQ(killsInLevel<Car_color_Ambulance_Destroy>(c.level), c.ambulance);
    }
}

TEST(PlayerDead, TheFirstWaterDrownsTheRobotOnceWhateverItsHealth) {
    test::Arena a;
    GameObject& robot = a.make("Robot", "Player");
    robot.transform().setPosition({2, 0, 3});
    auto& health = robot.addComponent<PlayerController>();
    auto& drowning = robot.addComponent<PlayerDead>();
    drowning.DeathParticle = a.w.findTemplate("DeathEffect");
    // Ground has no Water tag, so the robot keeps its full 100 health.
    drowning.OnTriggerEnter(a.make("Ground"));
    EXPECT_FLOAT_EQ(health.currentHealth(), 100);
    drowning.OnTriggerEnter(a.make("Lake", "Water"));
    // A second water in the same step must change nothing more. The single DeathEffect copy
    // checked below shows that the drowning ran once.
    drowning.OnTriggerEnter(a.make("River", "Water"));
    EXPECT_FLOAT_EQ(health.currentHealth(), 0);
    EXPECT_TRUE(health.isDead());
    EXPECT_TRUE(drowning.yes);
    ASSERT_EQ(a.copies("DeathEffect"), 1);
    for (GameObject* r : a.w.roots())
        if (r->name() == "DeathEffect") {
            EXPECT_EQ(r->transform().position(), (Vec3{2, 0, 3}));
        }
}

} // namespace
} // namespace gs
