/*
 * Checks which tags the power pickups accept and what an accepted touch switches on or off. The
 * trigger and collision handlers are called directly with the touching object, so no physics
 * contact has to be staged, and each tag gets a fresh application so that one case leaves no state
 * for the next. The flame and ball pickups take three player tags and vanish after a delay, while
 * the light and the snow zone answer to one tag.
 */
#include "combat/power_pickups.h"
#include "combat_support.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// The lower-case "player" is here to show that the match is case-sensitive.
const std::vector<std::string> kTags{"Player", "Player1", "p2", "Enemy", "player", "Untagged"};

bool isAnyPlayer(const std::string& tag) {
    return tag == "Player" || tag == "Player1" || tag == "p2";
}

TEST(PowerPickups, TriggerPickupsTakeEveryPlayerForm) {
    for (const std::string& tag : kTags) {
        for (bool flame : {false, true}) {
            test::CombatApp a;
            GameObject& button = a.dormant("Button");
            GameObject& pickup = a.w.createObject("Pickup");
            if (flame)
                pickup.addComponent<FireFlamePower>().Btn_FireAttack = button.ref();
            else
                pickup.addComponent<FireBallPower>().FireBallButton = button.ref();
            GameObject& other = a.tagged("Other", tag);
            if (flame)
                pickup.getComponent<FireFlamePower>()->OnTriggerEnter(other);
            else
                pickup.getComponent<FireBallPower>()->OnTriggerEnter(other);
            bool taken = isAnyPlayer(tag);
            EXPECT_EQ(button.activeSelf(), taken) << tag << (flame ? " flame" : " ball");
            // The two runs bracket the removal: the pickup is still counted at 0.15 s and, if
            // taken, gone at 0.25 s.
            a.t.run(0.15);
            EXPECT_EQ(a.count("Pickup"), 1) << "still there before 0.2 s";
            a.t.run(0.1);
            EXPECT_EQ(a.count("Pickup"), taken ? 0 : 1) << tag;
        }
    }
}

TEST(PowerPickups, LightTakesOnlyThePlayerTagAndSwitchesOff) {
    for (const std::string& tag : kTags) {
        test::CombatApp a;
        GameObject& button = a.dormant("Button");
        GameObject& pickup = a.w.createObject("Light");
        auto& light = pickup.addComponent<LightPower>();
        light.MegicSpellButton = button.ref();
        light.OnCollisionEnter(a.tagged("Other", tag));
        EXPECT_EQ(button.activeSelf(), tag == "Player") << tag;
        EXPECT_EQ(pickup.activeSelf(), tag != "Player") << tag;
    }
}

TEST(PowerPickups, SnowZoneTogglesWhileThePlayerStays) {
    for (const std::string& tag : kTags) {
        test::CombatApp a;
        GameObject& button = a.dormant("SnowButton");
        GameObject& weapon = a.w.createObject("Weapon");
        auto& snow = a.w.createObject("Snow").addComponent<Snow_Power>();
        snow.Snow_Button = button.ref();
        snow.Weapon = weapon.ref();
        GameObject& other = a.tagged("Other", tag);
        snow.OnTriggerStay(other);
        bool player = tag == "Player";
        EXPECT_EQ(button.activeSelf(), player) << tag;
        EXPECT_EQ(weapon.activeSelf(), !player) << tag;
        // Leaving with another tag restores nothing.
        snow.OnTriggerStay(a.tagged("Robot", "Player"));
        // By now the button shows and the weapon is hidden whatever the tag, because the robot
        // tagged Player has stayed. Leaving as "Player" swaps both back; leaving as "p2" changes
        // neither.
        snow.OnTriggerExit(other);
        EXPECT_EQ(button.activeSelf(), !player) << tag;
        EXPECT_EQ(weapon.activeSelf(), player) << tag;
    }
}

} // namespace
} // namespace gs
