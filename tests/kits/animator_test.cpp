/*
 * Each play is logged in the animator's history whether or not it could be shown, while the
 * current state and the play count follow only the plays that were shown. The tests switch the
 * component and its object off and on between plays to tell the two apart, then check that
 * parameters and triggers read back over several frames.
 */
#include "platform/animator.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(Animator, PlaysAreRecordedInOrderAndTheLastShownStateIsOnShow) {
    test::TestApp t;
    GameObject& robot = t.world().createObject("Robot");
    robot.setActive(false);
    auto& anim = robot.addComponent<Animator>();
    anim.defaultState = "Idle";
    robot.setActive(true);
    EXPECT_EQ(anim.currentState(), "Idle"); // the default shows when it first wakes

    anim.play("Giant2HandSlam");
    t.run(0.5);
    anim.play("Giant2HandGrab");
    anim.setEnabled(false);
    anim.play("Victory2"); // ignored while off, but recorded
    anim.setEnabled(true);
    robot.setActive(false);
    anim.play("Hit Small Front");
    robot.setActive(true);

    // Both later plays came while the animator could not show them, and waking the robot a second
    // time does not bring back Idle, so the grab stays on show.
    EXPECT_EQ(anim.currentState(), "Giant2HandGrab");
    const auto& h = anim.history();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].state, "Giant2HandSlam");
    EXPECT_TRUE(h[0].shown);
    EXPECT_NEAR(h[1].time - h[0].time, 0.5, 1e-6);
    EXPECT_EQ(h[2].state, "Victory2");
    EXPECT_FALSE(h[2].shown);
    EXPECT_FALSE(h[3].shown);
    EXPECT_EQ(anim.playCount("Giant2HandGrab"), 1);
    EXPECT_EQ(anim.playCount("Victory2"), 0);
}

TEST(Animator, ParametersReadBackAndTriggersStaySetUntilConsumed) {
    test::TestApp t;
    auto& anim = t.world().createObject("Robot").addComponent<Animator>();
    anim.setBool("IsGrounded", true);
    anim.setFloat("Speed", 2.5f);
    anim.setInteger("Stage", 3);
    anim.setTrigger("Attack");
    t.frames(3);
    EXPECT_TRUE(anim.getBool("IsGrounded"));
    EXPECT_FALSE(anim.getBool("Unknown"));
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 2.5f);
    EXPECT_EQ(anim.getInteger("Stage"), 3);
    EXPECT_TRUE(anim.getTrigger("Attack"));
    // Reading the trigger leaves it set; the first consume returns true and clears it, so the
    // second returns false.
    EXPECT_TRUE(anim.consumeTrigger("Attack"));
    EXPECT_FALSE(anim.consumeTrigger("Attack"));
    anim.setTrigger("Attack");
    anim.resetTrigger("Attack");
    EXPECT_FALSE(anim.getTrigger("Attack"));
}

} // namespace
} // namespace gs
