/*
 * Drives the power buttons through whole presses: which buttons show, when and where an effect
 * appears, how long it lives and how many presses are allowed. The power fixtures build their
 * handler on an inactive object, fill in its fields and only then activate it, so it wakes with
 * its lists complete. The tests press by calling the handler's methods, run game time to just
 * before and just after an expected moment, and count live copies of the Effect template and plays
 * of the sounds.
 */
#include "combat/bus_power_handler.h"
#include "combat/player_body.h"
#include "combat/power_handler.h"
#include "combat/powers_controller.h"
#include "combat_support.h"
#include "platform/audio.h"
#include "platform/button.h"
#include "platform/input.h"

#include <gtest/gtest.h>
#include <optional>

namespace gs {
namespace {

// A robot with its animator, two spawn markers, and the power lists of `powers` entries:
// power k plays "Attack<k>", waits 0.5 s, spawns Effect for 1 s with the sound "Power<k>".
struct Powers : test::CombatApp {
    GameObject& robot = w.createObject("Robot");
    GameObject& marker1 = tagged("Marker1", "particle_Obj_1", {1, 0, 0});
    GameObject& marker2 = tagged("Marker2", "particle_Obj_2", {2, 0, 0});
    GameObject& holder = dormant("Powers");
    Animator& robotAnim = robot.addComponent<Animator>();
    std::vector<GameObject*> buttons;
    // The animator of each button, in button order; a press plays the ClockWise_anim state on the
    // one it belongs to.
    std::vector<Animator*> sweeps;
    Power_Handler* ph = nullptr;

    explicit Powers(int robotIndex = 0, int powers = 8) {
        // Stored before the holder is activated, because the pair of buttons shown depends on it.
        selectRobot(robotIndex);
        ph = &holder.addComponent<Power_Handler>();
        // One robot fills all four places, so robotAnim receives the attack state for each index
        // from 0 to 3.
        ph->transformer = {robot.ref(), robot.ref(), robot.ref(), robot.ref()};
        for (int k = 0; k < powers; ++k) {
            GameObject& b = dormant("Button" + std::to_string(k));
            sweeps.push_back(&b.addComponent<Animator>());
            buttons.push_back(&b);
            // The lists below grow together, so index k means the same power in each of them and
            // `powers` is their common length.
            ph->power_btns.push_back(b.ref());
            ph->particle_templates.push_back(w.findTemplate("Effect"));
            ph->special_attack_names.push_back("Attack" + std::to_string(k));
            ph->delay_time.push_back(0.5f);
            ph->destroy_time.push_back(1.0f);
            auto& sound = w.createObject("Sound" + std::to_string(k)).addComponent<AudioSource>();
            sound.clip = "Power" + std::to_string(k);
            ph->power_sounds.push_back(&sound);
        }
        holder.setActive(true);
        t.frames(1); // the markers are found late in the frame
    }
    std::vector<int> shownButtons() const {
        std::vector<int> out;
        for (size_t k = 0; k < buttons.size(); ++k)
            if (buttons[k]->activeSelf()) out.push_back(static_cast<int>(k));
        return out;
    }
};

TEST(PowerHandler, ShowsOnlyTheSelectedRobotsPair) {
    struct Case {
        int robot;
        int powers;
        std::vector<int> shown;
    };
    // Robot r owns buttons 2r and 2r + 1, so robot 3 shows 6 and 7. Robot 4 would need 8 and 9,
    // which eight entries do not have, so nothing shows. With three entries robot 1 shows button 2
    // alone, since 3 is past the end.
    for (const Case& c : std::vector<Case>{{0, 8, {0, 1}},
                                           {1, 8, {2, 3}},
                                           {3, 8, {6, 7}},
                                           {4, 8, {}},
                                           {7, 8, {}},
                                           // Lists shorter than the robots: nothing read past them.
                                           {2, 4, {}},
                                           {1, 3, {2}}}) {
        Powers p(c.robot, c.powers);
        EXPECT_EQ(p.shownButtons(), c.shown)
            << "robot " << c.robot << ", " << c.powers << " powers";
    }
}

TEST(PowerHandler, SpawnsAfterTheDelayWhereTheMarkerIsThen) {
    Powers p;
    // The argument is an index into the power lists and is not held to the selected robot's pair:
    // robot 0 plays Attack3 here.
    p.ph->power1(3);
    EXPECT_EQ(p.robotAnim.currentState(), "Attack3");
    ASSERT_FALSE(p.sweeps[3]->history().empty());
    EXPECT_EQ(p.sweeps[3]->history().back().state, "ClockWise_anim");
    p.t.run(0.4);
    EXPECT_EQ(p.count("Effect"), 0);
    // Moved at 0.4 s, inside the 0.5 s delay. An effect at (5, 1, 0) instead of (1, 0, 0) proves
    // that the position is read at the spawn and not at the press.
    p.marker1.transform().setPosition({5, 1, 0});
    p.t.run(0.15);
    ASSERT_EQ(p.count("Effect"), 1);
    GameObject& effect = *p.copies("Effect")[0];
    EXPECT_LT(distance(effect.transform().position(), Vec3{5, 1, 0}), 1e-4f);
    EXPECT_EQ(AudioSystem::of(p.w).playCount("Power3"), 1);
    // 0.55 s have passed and the effect dates from about 0.5 s. Another 0.9 s reaches 1.45 s, just
    // short of its end near 1.5 s, and the last 0.15 s goes past it.
    p.t.run(0.9);
    EXPECT_EQ(p.count("Effect"), 1);
    p.t.run(0.15);
    EXPECT_EQ(p.count("Effect"), 0) << "an effect lives exactly destroy_time";
}

TEST(PowerHandler, Power2SpawnsAtTheSecondMarker) {
    Powers p;
    p.ph->power2(0);
    p.t.run(0.55);
    ASSERT_EQ(p.count("Effect"), 1);
    EXPECT_LT(distance(p.copies("Effect")[0]->transform().position(), Vec3{2, 0, 0}), 1e-4f);
}

TEST(PowerHandler, EachPressRunsItsOwnDelay) {
    Powers p;
    p.ph->power1(0);
    // Presses at 0 and 0.25 s come due at 0.5 and 0.75 s. One effect exists at 0.55 s and both at
    // 0.8 s, as the first lives until about 1.5 s. If the second press restarted a shared delay,
    // there would be none at 0.55 s.
    p.t.run(0.25);
    p.ph->power1(0);
    p.t.run(0.3);
    EXPECT_EQ(p.count("Effect"), 1);
    p.t.run(0.25);
    EXPECT_EQ(p.count("Effect"), 2);
}

TEST(PowerHandler, AMissingMarkerOrPowerEntrySkipsTheSpawn) {
    Powers p;
    p.w.destroy(p.marker1);
    p.t.frames(1);
    p.ph->power1(0);
    p.ph->power2(11); // no such power: no state, no sweep, no effect
    // Longer than the 0.5 s delay, so a count of zero means the spawn was skipped and is not
    // merely pending.
    p.t.run(0.6);
    EXPECT_EQ(p.count("Effect"), 0);
    // A marker that appears later is found and used by the next press.
    p.tagged("Marker1b", "particle_Obj_1", {3, 0, 0});
    // Markers are looked up during a frame, so one has to pass before a press can use the new
    // marker.
    p.t.frames(1);
    p.ph->power1(0);
    p.t.run(0.55);
    ASSERT_EQ(p.count("Effect"), 1);
    EXPECT_LT(distance(p.copies("Effect")[0]->transform().position(), Vec3{3, 0, 0}), 1e-4f);
}

// A PowersController with its three buttons and sounds. The buttons are made inactive and the
// fixture never shows them, so a button found active after the first press was switched on by the
// controller.
struct Limited : test::CombatApp {
    GameObject& holder = dormant("Powers");
    PowersController* pc = &holder.addComponent<PowersController>();
    GameObject& fireBall = dormant("FireBallButton");
    GameObject& fire = dormant("FireButton");
    GameObject& spell = dormant("SpellButton");
    Limited() {
        pc->FireBallButton = fireBall.ref();
        pc->FireButton = fire.ref();
        pc->MegicSpellButton = spell.ref();
        pc->Sound_FireBall = sound("FireBall");
        pc->Sound_Fire = sound("Fire");
        pc->Sound_Spell = sound("Spell");
        holder.setActive(true);
    }
    // The object and its clip share one name, which lets the tests ask for the play count by the
    // same string.
    AudioSource* sound(const std::string& clip) {
        auto& s = w.createObject(clip).addComponent<AudioSource>();
        s.clip = clip;
        return &s;
    }
};

TEST(PowersController, CountsPressesThenHides) {
    struct Case {
        const char* clip;
        void (PowersController::*press)();
        // A function of the fixture and not a reference, because each case builds its own Limited.
        GameObject& (*button)(Limited&);
        int sounded;
    };
    // The last number is how many presses sound and keep the button on show: two for the fire ball
    // and the fire, seven for the spell. The press after that hides the button without a sound.
    std::vector<Case> cases{
        {"FireBall", &PowersController::FireBall_Power,
         [](Limited& l) -> GameObject& { return l.fireBall; }, 2},
        {"Fire", &PowersController::Fire_Power, [](Limited& l) -> GameObject& { return l.fire; },
         2},
        {"Spell", &PowersController::MegicSpell_Power,
         [](Limited& l) -> GameObject& { return l.spell; }, 7},
    };
    for (const Case& c : cases) {
        Limited l;
        GameObject& button = c.button(l);
        for (int press = 1; press <= c.sounded; ++press) {
            (l.pc->*c.press)();
            EXPECT_TRUE(button.activeSelf()) << c.clip << " press " << press;
        }
        EXPECT_EQ(AudioSystem::of(l.w).playCount(c.clip), c.sounded) << c.clip;
        (l.pc->*c.press)();
        EXPECT_FALSE(button.activeSelf()) << c.clip << " hides on press " << c.sounded + 1;
        // Shown again (by a pick-up), the next press hides it at once and stays silent.
        button.setActive(true);
        (l.pc->*c.press)();
        // The press count survives the hiding, so showing the button again grants no further use
        // and the play count stays at 2 or 7.
        EXPECT_FALSE(button.activeSelf()) << c.clip;
        EXPECT_EQ(AudioSystem::of(l.w).playCount(c.clip), c.sounded) << c.clip;
    }
}

TEST(GroundedGate, PowerButtonsTakePressesOnlyOnTheGround) {
    test::CombatApp a;
    GameObject& body = a.dormant("Robot");
    auto& pb = body.addComponent<PlayerBody>();
    Button& b1 = a.w.createObject("Power1").addComponent<Button>();
    Button& b2 = a.w.createObject("Power2").addComponent<Button>();
    pb.Power1 = &b1.gameObject();
    pb.Power2 = &b2.gameObject();
    body.setActive(true);
    a.t.frames(1);
    EXPECT_TRUE(b1.interactable && b2.interactable);

    Controls jump;
    jump.jump = {true, true, false};
    Input::of(a.w).setControls(jump);
    a.t.frames(1);
    // Asserted because a robot still on the ground would skip the loop below, and the gate would
    // go unchecked in the air.
    ASSERT_FALSE(pb.isGrounded());
    int airborne = 0;
    // The cap of 200 frames ends the loop if the robot never lands; the assertion after it then
    // fails instead of the test hanging.
    while (!pb.isGrounded() && airborne < 200) {
        EXPECT_FALSE(b1.interactable || b2.interactable) << "frame " << airborne << " in the air";
        a.t.frames(1);
        ++airborne;
    }
    ASSERT_TRUE(pb.isGrounded());
    EXPECT_TRUE(b1.interactable && b2.interactable) << "pressable in the frame it lands";
    EXPECT_GT(airborne, 10);
}

struct BusPower : test::CombatApp {
    GameObject& robot = w.createObject("Robot");
    Animator& robotAnim = robot.addComponent<Animator>();
    GameObject& button = dormant("FireBallButton");
    GameObject& holder = dormant("BusPower");
    Bus_PowerHandler* bp = &holder.addComponent<Bus_PowerHandler>();
    // An empty level leaves CurrentLevel unset, so the handler's own default is tested. The
    // preference is written before the holder is activated, as the button's state depends on it.
    explicit BusPower(std::optional<int> level) {
        if (level) t.app->prefs().setInt("CurrentLevel", *level);
        bp->Players_List = {robot.ref()};
        bp->FireBall_Btn1 = button.ref();
        bp->FB_particle_Template = w.findTemplate("Effect");
        holder.setActive(true);
    }
};

TEST(BusPowerHandler, ShowsTheButtonInEvenLevelsOnly) {
    // An unset level must act like an odd one and keep the button hidden. The -1 below is only a
    // label for the failure message.
    for (auto [level, shown] : std::vector<std::pair<std::optional<int>, bool>>{
             {4, true}, {5, false}, {std::nullopt, false}, {2, true}, {37, false}}) {
        BusPower b(level);
        EXPECT_EQ(b.button.activeSelf(), shown) << "level " << level.value_or(-1);
    }
}

TEST(BusPowerHandler, FireBallLeaves0Point8SecondsAfterEachPress) {
    BusPower b(4);
    GameObject& marker = b.tagged("Marker", "Location_Particle_1", {0, 2, 0});
    b.t.frames(1);
    // Presses at 0 and 0.1 s come due at 0.8 and 0.9 s. Nothing exists at 0.75 s, when the marker
    // moves; one effect is there at 0.85 s and two at 0.95 s. At 3.95 s both are gone, the later
    // one having ended at about 3.9 s.
    b.bp->FireBall_Power();
    EXPECT_EQ(b.robotAnim.currentState(), "ChargePunch");
    b.t.run(0.1);
    b.bp->FireBall_Power();
    b.t.run(0.65);
    EXPECT_EQ(b.count("Effect"), 0);
    marker.transform().setPosition({0, 2, 9});
    b.t.run(0.1);
    ASSERT_EQ(b.count("Effect"), 1);
    EXPECT_LT(distance(b.copies("Effect")[0]->transform().position(), Vec3{0, 2, 9}), 1e-4f);
    b.t.run(0.1);
    EXPECT_EQ(b.count("Effect"), 2);
    b.t.run(3);
    EXPECT_EQ(b.count("Effect"), 0) << "a fire ball lives 3 s";
}

} // namespace
} // namespace gs
