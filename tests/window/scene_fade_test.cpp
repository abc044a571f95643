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

} // namespace
} // namespace gs
