// The level HUD on phone screens: the level scene loaded at portrait and landscape sizes from
// 4:3 to 21:9, painted, and its drawn rectangles checked: every element inside the screen's
// safe margins, no two touch targets overlapping, every touch target at least 9 mm.

#include "app/window/texture_cache.h"
#include "app/window/ui_painter.h"
#include "platform/button.h"
#include "platform/joystick.h"
#include "platform/object.h"
#include "render/texture_store.h"
#include "vehicles/transformation.h"
#include "window_support.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace gs {
namespace {

// Canvas units between the screen's edges and any HUD element.
constexpr float kSafeMargin = 24;
// 9 mm on a phone: about 90 canvas units at 720 high.
constexpr float kSmallestTarget = 88;

bool overlap(const render::PixelRect& a, const render::PixelRect& b) {
    constexpr float kTouch = 0.5f; // shared edges are not an overlap
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h &&
           b.y + kTouch < a.y + a.h;
}

std::string describe(const render::PixelRect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

struct Screen {
    int width, height;
};

struct Situation {
    const char* what;
    int level;
    int body;                          // the body in play once the level has begun
    std::vector<const char*> shownToo; // objects shown besides, as play may show them
};

class HudLayout : public ::testing::TestWithParam<Screen> {
protected:
    // The level at `level` on this screen, its instructions closed, after a second of play.
    std::vector<DrawnElement> play(const Situation& s) {
        app_ =
            std::make_unique<testing::FixtureApp>(std::filesystem::path(GS_SOURCE_DIR) / "content");
        Application& app = *app_->app;
        metrics_ = UiMetrics::forWindow(GetParam().width, GetParam().height, {1280, 720, 0.5f});
        app.setScreenSize(metrics_.width, metrics_.height);
        app.prefs().setInt("CurrentLevel", s.level);
        app.start("Level");
        frames(2);
        GameObject* go = app.world().findByPath("Canvas/Instruction_Pannel/Continue");
        if (go && go->activeInHierarchy()) go->getComponent<Button>()->tap();
        frames(60);
        EXPECT_EQ(Transformation::vehicleNumber, s.body) << s.what;
        for (const char* path : s.shownToo)
            if (GameObject* o = app.world().findByPath(path)) o->setActive(true);
        textures_ = std::make_unique<TextureCache>(store_, &app.pictures(),
                                                   GS_SOURCE_DIR "/content", app.log());
        UiPainter painter(*textures_, nullptr);
        render::UiList ui;
        std::vector<DrawnElement> drawn;
        painter.paint(app.world(), metrics_, ui, &drawn);
        return drawn;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app_->app->frame(1.0 / 60);
    }

    testing::CountingTextures store_;
    std::unique_ptr<testing::FixtureApp> app_;
    std::unique_ptr<TextureCache> textures_;
    UiMetrics metrics_;
};

TEST_P(HudLayout, ElementsStayInsideTheSafeAreaAndTouchTargetsApart) {
    const Situation situations[] = {
        {"on foot", 1, 0, {}},
        {"on foot with every action on show",
         2,
         0,
         {"Canvas/Mobile_Buttons/RobotInput/Pick_Btn", "Canvas/Mobile_Buttons/RobotInput/Drop_Btn",
          "Canvas/Mobile_Buttons/RobotInput/MegicSpell_Btn", "Canvas/BonusImage",
          "Canvas/TimerImage"}},
        {"in the car of a race", 5, 1, {}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        auto drawn = play(s);
        ASSERT_FALSE(drawn.empty());
        float margin = kSafeMargin * metrics_.scale();
        float w = static_cast<float>(metrics_.pixelWidth);
        float h = static_cast<float>(metrics_.pixelHeight);
        std::vector<const DrawnElement*> targets;
        for (const DrawnElement& e : drawn) {
            const render::PixelRect& r = e.rect;
            bool fullScreen = r.w >= w && r.h >= h;
            if (!fullScreen) {
                EXPECT_TRUE(r.x >= margin - 0.5f && r.y >= margin - 0.5f &&
                            r.x + r.w <= w - margin + 0.5f && r.y + r.h <= h - margin + 0.5f)
                    << e.object->path() << " at " << describe(r) << " leaves the safe area";
            }
            if (!e.interactive) continue;
            float shorter = std::min(r.w, r.h) / metrics_.scale();
            EXPECT_GE(shorter, kSmallestTarget) << e.object->path() << " is too small to touch";
            targets.push_back(&e);
        }
        ASSERT_GE(targets.size(), 2u) << "the controls of the body in play are on show";
        for (std::size_t i = 0; i < targets.size(); ++i)
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(overlap(targets[i]->rect, targets[j]->rect))
                    << targets[i]->object->path() << " " << describe(targets[i]->rect)
                    << " overlaps " << targets[j]->object->path() << " "
                    << describe(targets[j]->rect);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, HudLayout,
                         ::testing::Values(Screen{720, 1280}, Screen{1280, 720}, Screen{2340, 1080},
                                           Screen{800, 480}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

} // namespace
} // namespace gs
