/*
 * Plays out picking, swapping and dropping weapons, and checks what ends up in the hand, on the
 * ground and on the buttons. The tests call the handlers directly: a touch records the weapon, a
 * pick takes it into the hand and puts down the kind held before, and a drop puts the held kind
 * down at the robot. A picked weapon stays in the world until the frame ends, so a frame has to
 * run before the copies are counted.
 */
#include "combat/weapon_handling.h"
#include "combat/weapon_number.h"
#include "combat_support.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/melee.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// The robot at (0, 0, 10) with its five in-hand weapons, the melee manager, the pick and drop
// buttons, and world templates for kinds 1, 2 and 4 (WorldWeapon1, 2, 4).
struct Hands : test::CombatApp {
    GameObject& robot = dormant("Robot");
    MeleeManager& melee = robot.addComponent<MeleeManager>();
    Weapon_handling& wh = robot.addComponent<Weapon_handling>();
    GameObject& pickButton = dormant("Pick");
    GameObject& dropButton = dormant("Drop");
    // Index k holds kind k + 1, so inHand[3] is the weapon of kind 4.
    std::vector<MeleeWeapon*> inHand;

    Hands() {
        robot.transform().setPosition({0, 0, 10});
        // Pointers to the five numbered fields let the loop fill them by index, with slots[k - 1]
        // standing for the field of kind k.
        Ref<MeleeWeapon>* slots[] = {&wh.Weapon1, &wh.Weapon2, &wh.Weapon3, &wh.Weapon4,
                                     &wh.Weapon5};
        for (int k = 1; k <= 5; ++k) {
            auto& weapon =
                w.createObject("InHand" + std::to_string(k), &robot).addComponent<MeleeWeapon>();
            inHand.push_back(&weapon);
            *slots[k - 1] = &weapon;
        }
        wh.Instenatiate1 = w.findTemplate("WorldWeapon1");
        wh.Instenatiate2 = w.findTemplate("WorldWeapon2");
        wh.Instenatiate4 = w.findTemplate("WorldWeapon4");
        wh.Pick = pickButton.ref();
        wh.DropButton = dropButton.ref();
        robot.setActive(true);
    }
    // A world weapon of that kind lying at `at` (world), inside `parent` when given.
    GameObject& lying(int kind, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = w.instantiate(w.findTemplate("WorldWeapon" + std::to_string(kind)), at,
                                      Quat::identity(), parent);
        return *o;
    }
    // One complete pick. The closing frame lets the removal of the picked weapon take effect, so
    // callers can count copies straight away.
    void touchAndPick(GameObject& weapon) {
        wh.OnTriggerEnter(weapon);
        wh.pick();
        t.frames(1);
    }
    // Returns kinds from 1 to 5 and not indexes, so the result compares directly with
    // CurrentWeapon.
    std::vector<int> shownInHand() const {
        std::vector<int> out;
        for (size_t k = 0; k < inHand.size(); ++k)
            if (inHand[k]->gameObject().activeSelf()) out.push_back(static_cast<int>(k) + 1);
        return out;
    }
    // Compares world positions, and sees only root objects because `copies` walks the roots. A
    // weapon put down inside a parent would not be counted.
    int lyingAt(int kind, Vec3 at) const {
        int n = 0;
        for (GameObject* o : copies("WorldWeapon" + std::to_string(kind)))
            if (distance(o->transform().position(), at) < 1e-4f) ++n;
        return n;
    }
};

TEST(WeaponHandling, StartsEmptyHanded) {
    Hands h;
    // The five in-hand weapons were created active, so an empty list means that they were hidden
    // when the robot woke.
    EXPECT_TRUE(h.shownInHand().empty());
    h.t.frames(2);
    EXPECT_FALSE(h.dropButton.activeSelf());
}

TEST(WeaponHandling, SwapPutsTheHeldKindWhereThePickedOneLay) {
    Hands h;
    // A parent that moves the weapon: its world position is not its local one.
    GameObject& pile = h.w.createObject("Pile");
    pile.transform().setPosition({100, 0, 0});
    h.touchAndPick(h.lying(2, {1, 0, 0}));
    ASSERT_EQ(h.wh.CurrentWeapon, 2);
    // Zero here also shows that the picked weapon itself has gone from that spot.
    EXPECT_EQ(h.lyingAt(2, {1, 0, 0}), 0) << "nothing put down by the first pick";

    GameObject& four = h.lying(4, {}, &pile);
    // The pile stands at x = 100, so a local 5 is 105 in the world. Kind 2 turning up at (5, 0, 0)
    // would mean that the local position had been used for the swap.
    four.transform().setLocalPosition({5, 0, 0});
    h.touchAndPick(four);
    EXPECT_EQ(h.shownInHand(), std::vector<int>{4});
    EXPECT_EQ(h.melee.rightWeapon(), h.inHand[3]);
    EXPECT_EQ(h.wh.CurrentWeapon, 4);
    EXPECT_TRUE(h.wh.holdWeapon);
    EXPECT_EQ(h.count("WorldWeapon4"), 0) << "the picked weapon is removed";
    EXPECT_EQ(h.lyingAt(2, {105, 0, 0}), 1) << "put down at the picked one's world position";
    h.t.frames(2);
    EXPECT_TRUE(h.dropButton.activeSelf());
}

TEST(WeaponHandling, AWorldWeaponIsTakenOnce) {
    Hands h;
    GameObject& weapon = h.lying(1, {2, 0, 0});
    // The sound source sits on the weapon being picked, and its play must still be counted after
    // the frame that removes the weapon.
    weapon.addComponent<AudioSource>().clip = "PickUp";
    h.touchAndPick(weapon);
    EXPECT_EQ(AudioSystem::of(h.w).playCount("PickUp"), 1) << "the pick sounds";
    EXPECT_FALSE(h.pickButton.activeSelf()) << "the pick button hides after a pick";
    // No new touch comes before these taps. The first pick has used up the recorded weapon, so
    // they find nothing to take and must not put down the kind in hand either.
    for (int tap = 0; tap < 3; ++tap)
        h.wh.pick();
    h.t.frames(1);
    EXPECT_EQ(h.count("WorldWeapon1"), 0) << "further taps conjure nothing";
    EXPECT_EQ(AudioSystem::of(h.w).playCount("PickUp"), 1) << "nor sound again";
    EXPECT_EQ(h.wh.CurrentWeapon, 1);
}

TEST(WeaponHandling, TheTakenWeaponStayingUntilItsRemovalShowsNoPickButton) {
    Hands h;
    GameObject& taken = h.lying(1, {2, 0, 0});
    GameObject& other = h.lying(4, {3, 0, 0});
    h.wh.OnTriggerEnter(taken);
    // Called without the frame that touchAndPick adds, so the taken weapon still exists when its
    // stay arrives. The stay has to tell it apart from a weapon that can still be picked.
    h.wh.pick();
    h.wh.OnTriggerStay(taken); // the physics step before the end of the frame
    EXPECT_FALSE(h.pickButton.activeSelf());
    h.wh.OnTriggerStay(other);
    EXPECT_TRUE(h.pickButton.activeSelf()) << "another weapon lying there still shows it";
}

TEST(WeaponHandling, PickingTheKindInHandSwapsIdenticalWeapons) {
    Hands h;
    h.touchAndPick(h.lying(1, {2, 0, 0}));
    h.touchAndPick(h.lying(1, {3, 0, 0}));
    // The first pick removed the weapon at (2, 0, 0). The second removes the one at (3, 0, 0) and
    // puts the held one down in its place, so exactly one copy remains in the world.
    EXPECT_EQ(h.lyingAt(1, {3, 0, 0}), 1);
    EXPECT_EQ(h.count("WorldWeapon1"), 1);
    EXPECT_EQ(h.shownInHand(), std::vector<int>{1});
}

TEST(WeaponHandling, DropPutsTheWeaponAtTheRobotsFeet) {
    Hands h;
    h.touchAndPick(h.lying(2, {1, 0, 0}));
    h.wh.Drop();
    h.t.frames(1);
    // The robot stands at (0, 0, 10) and the weapon was picked at (1, 0, 0), so the position tells
    // which of the two places Drop uses.
    EXPECT_EQ(h.lyingAt(2, {0, 0, 10}), 1);
    EXPECT_TRUE(h.shownInHand().empty());
    // Kind 0 together with holdWeapon false is the empty-handed state, and a further Drop in it
    // must add no copy.
    EXPECT_EQ(h.wh.CurrentWeapon, 0);
    EXPECT_FALSE(h.wh.holdWeapon);
    EXPECT_EQ(h.melee.rightWeapon(), h.inHand[1]) << "the right-hand slot is left as it was";
    EXPECT_FALSE(h.dropButton.activeSelf());
    h.wh.Drop(); // empty-handed: nothing put down
    h.t.frames(1);
    EXPECT_EQ(h.count("WorldWeapon2"), 1);
    EXPECT_TRUE(h.shownInHand().empty());
}

TEST(WeaponHandling, TheLastWeaponTouchedIsPicked) {
    Hands h;
    GameObject& first = h.lying(1, {1, 0, 0});
    GameObject& second = h.lying(4, {2, 0, 0});
    h.wh.OnTriggerEnter(first);
    h.wh.OnTriggerEnter(second);
    // A later touch replaces the recorded weapon, so one pick takes the second and leaves the
    // first lying.
    EXPECT_EQ(h.wh.WeaponNumber, 4);
    h.wh.pick();
    h.t.frames(1);
    EXPECT_EQ(h.wh.CurrentWeapon, 4);
    EXPECT_EQ(h.count("WorldWeapon1"), 1);
    EXPECT_EQ(h.count("WorldWeapon4"), 0);
}

TEST(WeaponHandling, AKindOutsideOneToFiveIsRemovedWithNothingInHand) {
    // 0 and 6 lie just outside the range at either end, and -1 covers a negative kind.
    for (int kind : {0, 6, -1}) {
        Hands h;
        // Made from the kind 1 template, so it is still counted under the name WorldWeapon1 after
        // its number is changed.
        GameObject& odd = h.lying(1, {1, 0, 0});
        auto* number = odd.getComponent<Weapon_Number>();
        ASSERT_NE(number, nullptr);
        number->Number = kind;
        h.touchAndPick(odd);
        EXPECT_EQ(h.count("WorldWeapon1"), 0) << kind;
        EXPECT_TRUE(h.shownInHand().empty()) << kind;
        EXPECT_FALSE(h.wh.holdWeapon) << kind;
    }
}

TEST(WeaponHandling, AnyLeavingHidesThePickButtonUntilTheNextStay) {
    Hands h;
    GameObject& weapon = h.lying(1, {1, 0, 0});
    h.wh.OnTriggerEnter(weapon);
    EXPECT_TRUE(h.pickButton.activeSelf());
    // The crate never touched the robot and is no weapon, yet its leaving hides the button: the
    // exit does not look at who leaves. The next stay of the weapon repairs that.
    h.wh.OnTriggerExit(h.tagged("Crate", "Untagged"));
    EXPECT_FALSE(h.pickButton.activeSelf());
    h.wh.OnTriggerStay(weapon);
    EXPECT_TRUE(h.pickButton.activeSelf());
}

TEST(WeaponHandling, AWeaponWithoutItsNumberIsReportedAndLeft) {
    Hands h;
    GameObject& bare = h.tagged("Bare", "Weapon");
    h.wh.OnTriggerEnter(bare);
    EXPECT_FALSE(h.pickButton.activeSelf());
    // The touch was refused, so pick has nothing recorded to take and the object is still found
    // after the frame.
    h.wh.pick();
    h.t.frames(1);
    EXPECT_EQ(h.w.find("Bare"), &bare);
    EXPECT_TRUE(h.t.log->contains("Weapon_handling: Bare is tagged \"Weapon\" but carries no "
                                  "Weapon_Number; it cannot be picked"));
}

} // namespace
} // namespace gs
