// The fade from black over each newly shown scene.

#include "app/window/scene_fade.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST(SceneFade, CoversANewSceneAndThinsOverAQuarterSecond) {
    SceneFade fade;
    EXPECT_EQ(fade.cover(), 0) << "nothing shown yet";
    fade.update("Menu", 0.5); // the first frame of a scene is black whatever time went by
    EXPECT_EQ(fade.cover(), 1);
    struct Step {
        double dt;
        float cover;
    };
    for (Step s :
         {Step{0.0625, 0.75f}, Step{0.0625, 0.5f}, Step{-1, 0.5f}, Step{0.125, 0}, Step{1, 0}}) {
        fade.update("Menu", s.dt);
        EXPECT_NEAR(fade.cover(), s.cover, 1e-5) << "after a step of " << s.dt;
    }
}

TEST(SceneFade, StartsAgainOnEachSceneChangeEvenMidFade) {
    SceneFade fade;
    fade.update("Menu", 0);
    fade.update("Menu", 0.1);
    fade.update("Level", 0.1);
    EXPECT_EQ(fade.cover(), 1);
    fade.update("Level", SceneFade::kSeconds);
    EXPECT_EQ(fade.cover(), 0);
    fade.update("Menu", 0.1); // back to a scene shown before is a new load too
    EXPECT_EQ(fade.cover(), 1);
}

TEST(SceneFade, ALoadDarkensFromTheCoverOnScreenAndTheNewSceneFadesIn) {
    SceneFade fade;
    fade.update("Menu", 0);
    fade.update("Menu", SceneFade::kSeconds); // fully shown
    EXPECT_FALSE(fade.closing(SceneFade::kOutSeconds / 2));
    EXPECT_NEAR(fade.cover(), 0.5f, 1e-5);
    EXPECT_FALSE(fade.closing(-1)) << "time never runs backwards";
    EXPECT_TRUE(fade.closing(SceneFade::kOutSeconds / 2));
    EXPECT_EQ(fade.cover(), 1);
    fade.loaded();
    EXPECT_EQ(fade.cover(), 1) << "black until the new scene's first frame";
    fade.update("Menu", 0.5); // a reload of the same scene fades in like a new one
    EXPECT_EQ(fade.cover(), 1);
    fade.update("Menu", SceneFade::kSeconds / 2);
    EXPECT_NEAR(fade.cover(), 0.5f, 1e-5);

    // A load asked for halfway through a fade-in darkens on from there, without a flash.
    EXPECT_FALSE(fade.closing(0));
    EXPECT_NEAR(fade.cover(), 0.5f, 1e-5);
    EXPECT_TRUE(fade.closing(SceneFade::kOutSeconds / 2));
}

} // namespace
} // namespace gs
