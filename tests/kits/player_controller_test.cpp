/*
 * Drives a player body by screen stick, keys and set controls, and checks its position, its health
 * and the animator values it leaves behind. The controller reads the input during a frame, so each
 * test sets the input first, runs time and then looks. The speeds are round numbers, which lets
 * the expected positions be worked out by hand. RobotBody stands for a game's own subclass and
 * shows that its hook and the inherited fields are both reachable through its component type.
 */
#include "platform/animator.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/player_controller.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A game's extension of the controller: it reacts to what touches the body.
struct RobotBody : PlayerController {
    int hits = 0;
    void OnTriggerEnter(GameObject& other) override {
        if (other.compareTag("Goli")) {
            // The health may go below zero; it is not cut off at 0.
            setCurrentHealth(currentHealth() - 3);
            ++hits;
        }
    }
    // Naming the base brings the controller's fields into this type's description. Without it, the
    // lookup of moveSpeed by name in the last test would find nothing.
    static void describe(Describe<RobotBody>& d) { d.base<PlayerController>(); }
};

struct Walk {
    test::TestApp t;
    GameObject& robot = t.world().createObject("Robot");
    RobotBody& body = robot.addComponent<RobotBody>();
    Animator& anim = robot.addComponent<Animator>();
    GameObject& stickObject = t.world().createObject("Stick");
    // This stick has neither an image nor a rectangle; the tests steer it through setDirection and
    // not by touch.
    Joystick& stick = stickObject.addComponent<Joystick>();
    Input& in = Input::of(t.world());
    Walk() {
        robot.setTag("Player");
        stickObject.setTag("JoyStick1");
        body.moveSpeed = 4;
        body.jumpSpeed = 5;
        body.gravity = 10;
    }
};

TEST(PlayerController, WalksWithTheStickOrTheKeysOverTheGround) {
    Walk w;
    w.stick.setDirection({1, 0});
    w.t.run(1);
    EXPECT_NEAR(w.robot.transform().position().x, 4, 1e-3);
    EXPECT_NEAR(w.robot.transform().eulerAngles().y, 90, 1e-3); // faces the way it walks
    EXPECT_FLOAT_EQ(w.anim.getFloat("Speed"), 4);

    // The stick keeps a set direction, so it has to be zeroed before the keys can be tested on
    // their own.
    w.stick.setDirection({});
    w.in.pressKey(Key::W);
    w.in.pressKey(Key::D); // diagonal: still 4 m/s
    w.t.run(1);
    // The keys give (1, 1), which is shortened to length 1 before the speed is applied: about 2.83
    // along each axis in one second, added to the 4 already walked.
    EXPECT_NEAR(w.robot.transform().position().x, 4 + 4 / std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(w.robot.transform().position().z, 4 / std::sqrt(2.0f), 1e-3);

    // W and D are still down, so it is the lock that stops the body. The animator's speed must
    // drop as well, or the legs would go on walking on the spot.
    w.body.lockMovement = true;
    Vec3 at = w.robot.transform().position();
    w.t.run(1);
    EXPECT_EQ(w.robot.transform().position(), at);
    EXPECT_FLOAT_EQ(w.anim.getFloat("Speed"), 0);
}

TEST(PlayerController, JumpLeavesTheGroundAndLands) {
    Walk w;
    // One frame lets the controller find out that it stands on the ground, which a jump depends
    // on.
    w.t.frames(1);
    EXPECT_TRUE(w.body.isGrounded());
    w.in.pressButton("Jump");
    w.t.frames(1);
    w.in.releaseButton("Jump");
    EXPECT_FALSE(w.body.isGrounded());
    EXPECT_FALSE(w.anim.getBool("IsGrounded"));
    // The peak is 5 * 5 / (2 * 10) = 1.25. With the frame already run the body is about 0.47 s
    // into its flight, just short of the top.
    w.t.run(0.45); // v = 5, g = 10: up for 0.5 s, peak 1.25 m
    EXPECT_NEAR(w.robot.transform().position().y, 1.25, 0.1);

    // A jump pressed in the air does nothing.
    w.in.pressKey(Key::Space);
    w.t.frames(1);
    w.in.releaseKey(Key::Space);
    // A whole jump takes 1 s, and about 1.08 s have now passed since take-off. A second jump from
    // near the peak would still be in the air here.
    w.t.run(0.6);
    EXPECT_TRUE(w.body.isGrounded());
    EXPECT_TRUE(w.anim.getBool("IsGrounded"));
    EXPECT_FLOAT_EQ(w.robot.transform().position().y, 0);

    // Put above the ground, it falls.
    w.robot.transform().setPosition({0, 3, 0});
    w.t.frames(1);
    EXPECT_FALSE(w.body.isGrounded());
    // A fall from 3 takes about 0.77 s at this gravity, so one second is enough to land.
    w.t.run(1);
    EXPECT_TRUE(w.body.isGrounded());
}

TEST(PlayerController, SetControlsWalkAndJumpItWithoutTheScreenStick) {
    Walk w;
    w.stick.setDirection({-1, 0}); // left out while the controls are set
    Controls bot;
    bot.move = {0, 1};
    bot.jump = {true, true, false};
    w.in.setControls(bot, ControlsHold::UntilReleased);
    w.t.frames(1);
    EXPECT_FALSE(w.body.isGrounded());
    w.t.run(1);
    // The one frame before the full second also walked, hence 1 + 1/60 seconds at speed 4.
    EXPECT_NEAR(w.robot.transform().position().z, 4 * (1 + 1 / 60.0f), 1e-3);
    EXPECT_NEAR(w.robot.transform().position().x, 0, 1e-4);
    // The flight lasts about as long as the run. On landing the jump is still held but its pressed
    // edge is long over, and it is the edge that starts a jump.
    EXPECT_TRUE(w.body.isGrounded()) << "a held jump does not jump again";

    w.in.releaseControls();
    w.t.run(1);
    EXPECT_NEAR(w.robot.transform().position().x, -4, 1e-3) << "the stick is back";
}

TEST(PlayerController, TheTriggerHookIsTheGamesToExtend) {
    Walk w;
    GameObject& bullet = w.t.world().createObject("Bullet");
    bullet.setTag("Goli");
    // The type comes from the object itself, so its hook leads to RobotBody's override and not to
    // the controller's own handler.
    const ComponentType& type = w.body.type();
    ASSERT_NE(type.hooks.onTriggerEnter, nullptr);
    // One hit takes 3 from 2 and leaves -1.
    w.body.setCurrentHealth(2);
    type.hooks.onTriggerEnter(w.body, bullet); // as the physics step reports it
    EXPECT_EQ(w.body.hits, 1);
    EXPECT_FLOAT_EQ(w.body.currentHealth(), -1);
    EXPECT_TRUE(w.body.isDead());
    EXPECT_NE(type.field("moveSpeed"), nullptr); // the kit's fields come with the subclass
    EXPECT_NE(type.field("maxHealth"), nullptr);
}

} // namespace
} // namespace gs
