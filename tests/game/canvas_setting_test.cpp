#include "flow/canvas_setting.h"
#include "flow/vGameController.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <map>

namespace gs {
namespace {

constexpr double kNever = -1;
constexpr double kFrame = 1.0 / 240;
// Each wait ends in the first frame at or after its time, so every one of the up to seven
// waits before a part may add a frame.
constexpr double kTolerance = 7 * kFrame + 1e-9;
const char* const kParts[] = {"Result", "Star1", "Star2", "Star3", "score", "B1", "B2", "B3"};

// Shows the panel and returns when each of its parts appeared, in seconds after that.
std::map<std::string, double> reveal(bool completed, int stars, int level = 3) {
    test::TestApp t;
    t.app->prefs().setInt("CurrentLevel", level);
    GameObject& panel = t.world().createObject("Panel");
    panel.setActive(false);
    auto& setting = panel.addComponent<canvas_setting>();
    std::map<std::string, GameObject*> parts;
    for (const char* name : kParts) {
        parts[name] = &t.world().createObject(name, &panel);
        parts[name]->setActive(false);
    }
    GameObject& timer = t.world().createObject("TimerImage", &panel);
    timer.setActive(false);
    setting.Result = parts["Result"];
    setting.score = parts["score"];
    setting.B1 = parts["B1"];
    setting.B2 = parts["B2"];
    setting.B3 = parts["B3"];
    setting.Star1 = parts["Star1"];
    setting.Star2 = parts["Star2"];
    setting.Star3 = parts["Star3"];
    setting.TimerImage = &timer;

    vGameController::MissionComplete = completed;
    vGameController::starsNumber = stars;
    panel.setActive(true);
    std::map<std::string, double> shown;
    shown["TimerImage"] = timer.activeSelf() ? 0 : kNever;
    for (const char* name : kParts)
        shown[name] = kNever;
    for (int i = 1; i <= 15 / kFrame; ++i) {
        t.app->frame(kFrame);
        for (const char* name : kParts)
            if (shown[name] == kNever && parts[name]->activeSelf()) shown[name] = i * kFrame;
    }
    EXPECT_FALSE(vGameController::MissionComplete); // the panel clears it after the stars
    return shown;
}

TEST(CanvasSetting, RevealsThePartsOneAfterAnother) {
    struct Case {
        const char* what;
        bool completed;
        int stars;
        // Result, Star1, Star2, Star3, score, B1, B2, B3
        double at[8];
    } cases[] = {
        {"failed", false, 3, {2.3, kNever, kNever, kNever, 3.8, 5.3, 6.8, 7.8}},
        {"one star", true, 1, {2.3, 3.3, kNever, kNever, 4.8, 6.3, 7.8, 8.8}},
        {"two stars", true, 2, {2.3, 3.3, 4.8, kNever, 6.3, 7.8, 9.3, 10.3}},
        {"three stars", true, 3, {2.3, 3.3, 4.3, 5.3, 6.8, 8.3, 9.8, 10.8}},
        {"no star for another value", true, 0, {2.3, kNever, kNever, kNever, 4.8, 6.3, 7.8, 8.8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = reveal(c.completed, c.stars);
        for (size_t i = 0; i < std::size(kParts); ++i) {
            if (c.at[i] == kNever)
                EXPECT_EQ(shown[kParts[i]], kNever) << kParts[i];
            else
                EXPECT_NEAR(shown[kParts[i]], c.at[i], kTolerance) << kParts[i];
        }
        EXPECT_EQ(shown["TimerImage"], kNever);
    }
}

TEST(CanvasSetting, ARacePanelShowsItsTimerAtOnce) {
    for (int level : {5, 11, 17, 25, 31, 37})
        EXPECT_EQ(reveal(true, 3, level)["TimerImage"], 0) << level;
    EXPECT_EQ(reveal(true, 3, 6)["TimerImage"], kNever);
}

} // namespace
} // namespace gs
