// The robot showcase, the gliding image, self-hiding buttons, the second enemy and the tip.

#include "platform/animator.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/minimap.h"
#include "platform/rect_transform.h"
#include "story/animationsetting.h"
#include "story/click.h"
#include "story/move_image.h"
#include "story/second_on.h"
#include "story/show_tip.h"
#include "support/test_app.h"
#include "vehicles/rotate_controller.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// The members build on one another in declaration order: the world comes from t, the objects from
// the world, and the components from the robot. Reordering them would use something not yet made.
struct Showcase {
    test::TestApp t{std::filesystem::path(GS_SOURCE_DIR) / "tests" / "fixtures" / "story"};
    World& w = t.world();
    GameObject& robot = w.createObject("Robot");
    GameObject& buttons = w.createObject("Buttons");
    Animator& animator = robot.addComponent<Animator>();
    RotateController& rotate = robot.addComponent<RotateController>();
    animationsetting* show = nullptr;
    Showcase() {
        // Starts disabled so that the tests can see it being enabled at the end of the intro.
        rotate.setEnabled(false);
        GameObject& spot = w.createObject("Spot");
        spot.transform().setPosition({1, 2, 3});
        show = &robot.addComponent<animationsetting>();
        show->A1 = "Intro";
        show->Btns = &buttons;
        // The five lists run in parallel: entry i of each describes attack i, so all of them hold
        // two entries. No frame runs before they are filled.
        show->special_attack_particle = {w.findTemplate("Spark"), w.findTemplate("Spark")};
        show->particle_location = {&spot, &spot};
        show->particle_sounds = {{}, {}};
        show->special_attack_animation_name = {"Punch", "Kick"};
        show->particle_delay = {0.3f, 1.0f};
    }
    // Counts the effects alive now, not those made so far; each comparison adds 0 or 1.
    int sparks() const {
        int n = 0;
        for (GameObject* r : w.roots())
            n += r->name() == "Spark";
        return n;
    }
    void seconds(double s) { t.run(s, 0.01); }
};

TEST(animationsetting, ButtonsHiddenForTheIntroThenTheShowcase) {
    Showcase s;
    s.t.frames(1, 0.01);
    EXPECT_EQ(s.animator.currentState(), "Intro");
    EXPECT_FALSE(s.buttons.activeSelf());
    // With the first frame this makes 1.69 s, and the next step 1.72 s, so the intro's end at
    // about 1.7 s lies between the two checks.
    s.seconds(1.68);
    EXPECT_FALSE(s.buttons.activeSelf());
    EXPECT_FALSE(s.rotate.enabled());
    s.seconds(0.03);
    EXPECT_TRUE(s.buttons.activeSelf());
    EXPECT_TRUE(s.rotate.enabled());
    EXPECT_TRUE(s.show->animation_check);
}

// Two attacks with delays 0.3 and 1.0: animations at 0.5 and 3.3 s, effects at 0.8 and 4.3 s
// (each gone 2 s later), the end at 6.8 s. Each wait ends on the first frame after it is due,
// so the marks allow a few frames of 0.01 s.
TEST(animationsetting, ShowcaseTimeline) {
    Showcase s;
    s.t.frames(1, 0.01);
    s.show->stopAllRoutines(); // without the intro's own start of the showcase
    s.show->animationPlay();
    struct Mark {
        // Punches and kicks are running totals, while sparks is the number present at that moment
        // and falls back to 0 as each effect expires. The last mark lies past the end at 6.8 s and
        // shows that no further attack follows.
        double at;
        int punches, kicks, sparks;
    } marks[] = {{0.49, 0, 0, 0}, {0.51, 1, 0, 0}, {0.79, 1, 0, 0}, {0.81, 1, 0, 1},
                 {2.75, 1, 0, 1}, {2.86, 1, 0, 0}, {3.25, 1, 0, 0}, {3.36, 1, 1, 0},
                 {4.25, 1, 1, 0}, {4.36, 1, 1, 1}, {6.25, 1, 1, 1}, {6.4, 1, 1, 0},
                 {7.5, 1, 1, 0}};
    double now = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        // The marks are absolute times, so only the difference from the previous one is run.
        s.seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(s.animator.playCount("Punch"), m.punches);
        EXPECT_EQ(s.animator.playCount("Kick"), m.kicks);
        EXPECT_EQ(s.sparks(), m.sparks);
    }
    // Effects are made where their markers are; clearing removes them.
    s.show->animationPlay();
    // Just past the first effect at 0.5 + 0.3 = 0.8 s, and long before it would expire by itself.
    s.seconds(0.85);
    ASSERT_EQ(s.sparks(), 1);
    s.show->Destroy_particles();
    s.t.frames(1, 0.01);
    EXPECT_EQ(s.sparks(), 0);
}

TEST(animationsetting, ListsOfOtherLengthsAreReportedAndPlayOnlyWhatAllHold) {
    Showcase s;
    // Only this list shrinks to one entry; the other four keep two, so the shortest list decides
    // that one attack is played.
    s.show->particle_delay = {0.3f};
    std::vector<ContentProblem> problems;
    // Runs the type's content check directly, without loading a scene. It relies on that check
    // being the first one registered.
    s.show->type().checks.front()(*s.show, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "particle_delay");
    EXPECT_EQ(s.show->attacks(), 1u);
}

TEST(MoveImage, GlidesAtItsSpeedAndStopsExactlyOnTheDestination) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Badge");
    auto& rect = o.addComponent<RectTransform>();
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {100, 100};
    auto& move = o.addComponent<MoveImage>();
    move.onMoving = true;
    move.onScaling = true;
    // The third component has no effect, as the anchored position has only x and y.
    move.destinationPosition = {12, 0, 7};
    move.size = {97, 100};
    t.run(1, 0.01);
    EXPECT_NEAR(rect.anchoredPosition.x, 5, 1e-3);
    EXPECT_NEAR(rect.sizeDelta.x, 97, 1e-3); // arrived early, stays
    // At 5 units a second the 12 units take 2.4 s. After 3 s an unchecked glide would be at 15, so
    // the exact comparison shows that it stops on the destination.
    t.run(2, 0.01);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{12, 0}));
    EXPECT_EQ(rect.sizeDelta, (Vec2{97, 100}));
}

TEST(click, HidesOnEveryThirdPress) {
    test::TestApp t;
    GameObject& button = t.world().createObject("Button");
    auto& c = button.addComponent<click2>();
    c.Button = &button;
    // The second round shows that the count starts again after hiding, so the button can be shown
    // and hidden repeatedly.
    for (int round = 0; round < 2; ++round) {
        button.setActive(true);
        c.clickshlick();
        c.clickshlick();
        EXPECT_TRUE(button.activeSelf());
        c.clickshlick();
        EXPECT_FALSE(button.activeSelf());
        EXPECT_EQ(c.Lalala, 0);
    }
}

TEST(Second_On, SwitchesTheEnemyOnOnceTheMarkerLosesItsTarget) {
    test::TestApp t;
    GameObject& enemy = t.world().createObject("Enemy2");
    enemy.setActive(false);
    GameObject& first = t.world().createObject("Enemy1");
    GameObject& marker = t.world().createObject("Marker");
    // The target is alive at first, so the two frames that follow must leave the enemy off.
    marker.addComponent<MinimapItem>().setTarget(&first);
    auto& second = marker.addComponent<Second_On>();
    second.Second_Enemy = &enemy;
    t.frames(2);
    EXPECT_FALSE(enemy.activeSelf());
    t.world().destroy(first);
    t.frames(2);
    EXPECT_TRUE(enemy.activeSelf());
    // The target is still gone here, so a component that kept acting on its absence would switch
    // the enemy on again.
    enemy.setActive(false);
    t.frames(2);
    EXPECT_FALSE(enemy.activeSelf()); // once
}

TEST(ShowTip, DrawsInTheCornerUntilHIsPressed) {
    test::TestApp t;
    t.world().createObject("Tip").addComponent<ShowTip>();
    t.frames(1);
    const auto& calls = Gui::of(t.world()).calls();
    ASSERT_EQ(calls.size(), 1u);
    // Measured from the right and bottom edges of a 1280 by 720 screen: the corner is at (965,
    // 285), and the right edge, 965 + 320 = 1285, runs 5 past the screen.
    EXPECT_EQ(calls[0].rect, (Rect{1280 - 315, 720 - 435, 320, 282}));
    Input::of(t.world()).pressKey(Key::H);
    t.frames(1);
    EXPECT_TRUE(Gui::of(t.world()).calls().empty());
}

} // namespace
} // namespace gs
