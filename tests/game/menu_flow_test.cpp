// The way from the boot scene through the menus and loading screens to the level: the 8 s
// of game time every loading screen waits (also while the game runs slowed), and the one
// music object that reaches the level.

#include "flow/loading_bar.h"
#include "level_scene.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct LoadingCase {
    const char* screen;
    const char* target;
    float timeScale; // 0.7: the robot selection's slow-down, still on after its back button
};

class LoadingScreen : public ::testing::TestWithParam<LoadingCase> {};

// On failure returns -1, which no real fill amount can be, so a comparison in the caller fails
// too.
float barFill(World& w) {
    GameObject* bar = w.findByPath("Canvas/BarTrack/Bar");
    const Image* image = bar ? bar->getComponent<Image>() : nullptr;
    if (!image) ADD_FAILURE() << "no loading bar image";
    return image ? image->fillAmount() : -1;
}

std::string textOf(World& w, const char* path) {
    GameObject* o = w.findByPath(path);
    const Text* label = o ? o->getComponent<Text>() : nullptr;
    if (!label) ADD_FAILURE() << "no label " << path;
    return label ? label->text : std::string();
}

std::string clipOf(const GameObject* o) {
    const AudioSource* source = o ? o->getComponent<AudioSource>() : nullptr;
    return source ? source->clip : std::string("(none)");
}

TEST_P(LoadingScreen, WaitsEightSecondsOfGameTimeWithItsBarAlongside) {
    const LoadingCase& c = GetParam();
    test::LevelContent content;
    test::LevelApp t(content);
    // Requested before the start, so the loading screen runs slowed from its first frame.
    t.world().time().scales().request("robot-selection", c.timeScale);
    t.app->start(c.screen);
    const double frame = 1.0 / 60;
    const double scaledFrame = frame * c.timeScale;
    // The waits are measured from here, so the test does not depend on the clocks standing at 0
    // after the start.
    const double startGame = t.world().time().time();
    const double startReal = t.world().time().unscaledTime();
    EXPECT_EQ(barFill(t.world()), 0);

    double lastGame = startGame;
    float lastFill = 0;
    bool halfwayChecked = false;
    // The limit only stops a screen that never leaves. At full speed the wait takes about 480
    // frames, and at 0.7 it takes 8 / 0.7 = 11.4 s, or about 686.
    for (int i = 0; i < 2000 && t.world().sceneName() == c.screen; ++i) {
        // Read before the frame runs, so after the loop both values belong to the last frame in
        // which the loading screen was still up.
        lastGame = t.world().time().time();
        lastFill = barFill(t.world());
        if (!halfwayChecked && lastGame - startGame >= 4) {
            std::string percent = textOf(t.world(), "Canvas/Percent");
            // The label cuts fractions off, so a share just short of one half reads 49%.
            EXPECT_TRUE(percent == "49%" || percent == "50%") << percent;
            halfwayChecked = true;
        }
        t.frames(1);
    }
    ASSERT_EQ(t.world().sceneName(), c.target);
    // The load is asked for in the first frame that reaches 8 s.
    double waited = t.world().time().time() - startGame;
    // The small margins absorb the rounding that builds up when hundreds of frame times are added.
    EXPECT_GE(waited, 8 - 1e-6);
    EXPECT_LT(waited, 8 + scaledFrame + 1e-6);
    // Slowed game time stretches the real wait: at 0.7 the player waits about 11.4 s for the same
    // 8 s.
    EXPECT_NEAR(t.world().time().unscaledTime() - startReal, 8 / c.timeScale, frame + 1e-6);
    // The frame before the load had not reached 8 s; together with the limits above this pins the
    // load to a single frame.
    EXPECT_LT(lastGame - startGame, 8);
    EXPECT_GT(lastFill, 0.99f) << "the bar is all but full when the wait ends";
    EXPECT_TRUE(halfwayChecked);
}

INSTANTIATE_TEST_SUITE_P(Menus, LoadingScreen,
                         ::testing::Values(LoadingCase{"LoadingInapp", "RobotSelection", 1},
                                           LoadingCase{"Loadingmm", "Main_Scene", 1},
                                           LoadingCase{"Loading", "Level", 1},
                                           LoadingCase{"Loadingmm", "Main_Scene", 0.7f},
                                           LoadingCase{"LoadingInapp", "RobotSelection", 0.7f}),
                         [](const auto& param) {
                             // Two screens occur at both speeds, and test names must be unique, so
                             // the slowed ones get a suffix.
                             return std::string(param.param.screen) +
                                    (param.param.timeScale < 1 ? "Slowed" : "");
                         });

TEST(LoadingBar, ShareAndLabel) {
    struct Case {
        double elapsed, total;
        float share;
        const char* label;
    };
    const Case cases[] = {
        {0, 8, 0, "0%"},   {-1, 8, 0, "0%"},  {2, 8, 0.25f, "25%"}, {7.99, 8, 0.99875f, "99%"},
        {8, 8, 1, "100%"}, {9, 8, 1, "100%"}, {0, 0, 1, "100%"},    {0.0799, 8, 0.0099875f, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.total);
        // The share is kept within 0 and 1, and a total of 0 counts as finished instead of being
        // divided by. 7.99 of 8 gives 0.99875, shown as 99% because the label does not round up.
        float share = LoadingBar::shareAfter(c.elapsed, c.total);
        EXPECT_FLOAT_EQ(share, c.share);
        EXPECT_EQ(LoadingBar::label(share), c.label);
    }
    // Just under full never reads as done.
    EXPECT_EQ(LoadingBar::label(0.99999f), "99%");
}

TEST(MenuFlow, TheLevelReachedThroughTheMenusHasOneMusicObject) {
    test::LevelContent content;
    test::LevelApp t(content);
    t.prefs().setInt("Tutorial", 1);
    t.prefs().setInt("CurrentLevel", 1);
    // Started without a scene name, so the run begins at the boot scene, whose music must last to
    // the end.
    t.app->start();
    GameObject* bootMusic = t.world().findWithTag("sound");
    ASSERT_NE(bootMusic, nullptr);
    // A reference to the object itself, so that the end of the test can tell the same object from
    // a new one with an equal tag.
    Ref<GameObject> kept = bootMusic->ref();

    t.frames(1);
    ASSERT_EQ(t.world().sceneName(), "Main_Scene");
    Button* play = t.object("Canvas/MainButtons/Play").getComponent<Button>();
    ASSERT_NE(play, nullptr);
    play->tap();
    t.frames(1);
    ASSERT_EQ(t.world().sceneName(), "LoadingInapp");
    // Just past the 8 s wait of the loading screen.
    t.run(8.1);
    ASSERT_EQ(t.world().sceneName(), "RobotSelection");
    // Needed for the second wait: at a scale of 0.7, 8.1 s of running would give only 5.67 s of
    // game time and the loading screen would still be up.
    t.object("Canvas/PlayButton").getComponent<Button>()->tap(); // back to full speed
    t.frames(1);
    ASSERT_EQ(t.world().sceneName(), "LevelManager");
    t.world().loadScene("Loading");
    t.frames(1);
    t.run(8.1);
    ASSERT_EQ(t.world().sceneName(), "Level");
    // Gives the level's scripts time to settle the music, since the level scene brings a "sound"
    // object of its own.
    t.frames(2);

    auto music = t.world().findAllWithTag("sound");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front(), kept.get()) << "the boot scene's music is the one that stays";
    EXPECT_EQ(clipOf(music.front()), "MenuMusic");
}

// The counterpart to the test above: with no music carried over, the level's own object must not
// be removed as a duplicate.
TEST(MenuFlow, TheLevelOnItsOwnKeepsItsMusic) {
    test::LevelContent content;
    test::LevelApp t(content);
    t.app->start("Level");
    t.frames(2);
    auto music = t.world().findAllWithTag("sound");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(clipOf(music.front()), "LevelMusic");
}

} // namespace
} // namespace gs
