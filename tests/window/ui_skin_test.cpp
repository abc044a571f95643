// The skin's drawing: 9-slice sprites keep their corners at any size and fill, a held button
// shrinks about its centre, a skinned stick shows its knob sprite, and the slice table names
// what is wrong in it.

#include "app/window/texture_cache.h"
#include "app/window/ui_painter.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/rect_transform.h"
#include "render/texture_store.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gs {
namespace {

// A content folder of the fixture's checker picture, also as a stick's knob.
std::filesystem::path skinContent() {
    // testDir() empties the folder first; copy_file() reports an error when its target already
    // exists.
    auto dir = testing::testDir("skin");
    std::filesystem::create_directories(dir / "sprites");
    auto checker = testing::fixtureContent() / "sprites" / "checker.png";
    std::filesystem::copy_file(checker, dir / "sprites" / "checker.png");
    std::filesystem::copy_file(checker, dir / "sprites" / "checker_knob.png");
    return dir;
}

bool mentions(const CaptureSink& sink, const std::string& text) {
    for (const LogLine& line : sink.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

struct UiSkin : ::testing::Test {
    // The order of these members matters: the cache takes the store and the application's pictures
    // and log, the painter takes the cache, and the canvas lives in the application's world.
    // Destruction runs in reverse, so the application outlasts what refers to it.
    testing::FixtureApp t{{}};
    testing::CountingTextures store;
    TextureCache textures{store, &t.app->pictures(), skinContent(), t.app->log()};
    UiPainter painter{textures, nullptr};
    // Half a pixel per canvas unit.
    UiMetrics metrics = UiMetrics::forWindow(640, 360, {1280, 720, 0.5f});
    GameObject& canvas = t.world().createObject("Canvas");

    UiSkin() {
        canvas.addComponent<Canvas>();
        // A 64 x 64 sprite with a border of 16: the corners take 16 / 64 = 0.25 of the texture on
        // each side.
        painter.setSlices({{"checker", Slice{64, 64, 16}}});
    }
    // With anchor and pivot both at {0, 0}, the position in `placed` is the offset between the
    // element's corner and the same corner of the canvas, in canvas units. Elements stay in the
    // world until a test deactivates them.
    Image& element(const char* name, Rect placed, const char* sprite) {
        GameObject& o = t.world().createObject(name, &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {placed.x, placed.y};
        rt.sizeDelta = {placed.width, placed.height};
        auto& image = o.addComponent<Image>();
        image.sprite = SpriteRef{sprite, nullptr};
        return image;
    }
    // Starts from an empty list each time, so the count is that of one paint of the whole world.
    std::vector<render::UiRect> paint() {
        render::UiList ui;
        painter.paint(t.world(), metrics, ui);
        return ui.rects;
    }
};

TEST_F(UiSkin, SlicedSpritesKeepTheirCornersAtAnySizeAndFill) {
    struct Case {
        const char* what;
        Rect placed; // canvas units
        float fill;
        std::size_t quads;
        float corner;      // pixels of the first quad's width and height
        float totalWidth;  // pixels
        float middleWidth; // pixels of the centre quad, when there is one
    };
    // At half a pixel per unit, 400 units are 200 pixels and the border of 16 is 8, which leaves
    // 200 - 2 * 8 = 184 for the middle. Half filled, the width is 100 and the middle 84. The
    // 20-unit panel is 10 pixels wide, less than two borders, so each corner gets 5 and no middle
    // is left.
    const Case cases[] = {
        {"a wide panel", {0, 0, 400, 200}, 1, 9, 8, 200, 184},
        {"half filled: the corners stay, the middle shrinks",
         {0, 0, 400, 200},
         0.5f,
         9,
         8,
         100,
         84},
        {"smaller than two borders: four corners meet", {0, 0, 20, 20}, 1, 4, 5, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image& image = element("Panel", c.placed, "checker");
        image.setFillAmount(c.fill);
        auto rects = paint();
        ASSERT_EQ(rects.size(), c.quads);
        EXPECT_FLOAT_EQ(rects[0].rect.w, c.corner);
        EXPECT_FLOAT_EQ(rects[0].rect.h, c.corner);
        EXPECT_FLOAT_EQ(rects[0].u0, 0);
        EXPECT_FLOAT_EQ(rects[0].u1, 0.25f) << "a corner shows the sprite's own corner";
        EXPECT_FLOAT_EQ(rects.back().u1, 1) << "the last column ends at the sprite's edge";
        // The first and the last quad are opposite corners of the grid, so together they give the
        // full drawn width.
        float left = rects.front().rect.x;
        float right = rects.back().rect.x + rects.back().rect.w;
        EXPECT_FLOAT_EQ(right - left, c.totalWidth);
        // Index 4 is the centre of the three by three grid. The four-quad case has no centre to
        // check.
        if (c.quads == 9) {
            EXPECT_FLOAT_EQ(rects[4].rect.w, c.middleWidth);
            EXPECT_FLOAT_EQ(rects[4].u0, 0.25f);
            EXPECT_FLOAT_EQ(rects[4].u1, 0.75f);
        }
        // Hidden before the next case adds its own panel; otherwise its nine quads would be
        // counted again.
        image.gameObject().setActive(false);
    }
}

TEST_F(UiSkin, AHeldButtonShrinksAboutItsCentreAndAPlainSpriteStaysWhole) {
    Image& image = element("Play", {100, 100, 200, 100}, "no-slices");
    image.gameObject().addComponent<Button>();
    auto rects = paint();
    ASSERT_EQ(rects.size(), 1u) << "a sprite outside the slice table is one quad";
    render::PixelRect rest = rects[0].rect;

    // The centre of the button in canvas units: 100 + 200 / 2 and 100 + 100 / 2.
    Input::of(t.world()).pressPointer({200, 150});
    rects = paint();
    ASSERT_EQ(rects.size(), 1u);
    render::PixelRect held = rects[0].rect;
    // At rest the button is 100 x 50 pixels, so held it is 92 x 46. Its corner moves inwards by 4
    // and 2 pixels, which is why the centres are compared below and not the positions.
    EXPECT_FLOAT_EQ(held.w, rest.w * 0.92f);
    EXPECT_FLOAT_EQ(held.h, rest.h * 0.92f);
    EXPECT_FLOAT_EQ(held.x + held.w / 2, rest.x + rest.w / 2);
    EXPECT_FLOAT_EQ(held.y + held.h / 2, rest.y + rest.h / 2);
    EXPECT_LT(rects[0].colour.r, 0.9f) << "and darker";
}

TEST_F(UiSkin, ASkinnedStickShowsItsKnobSpriteAtItsTravel) {
    Image& skinned = element("Stick", {0, 0, 200, 200}, "checker");
    // Full travel to the right. The stick is 100 pixels wide with its centre at 50, so the knob's
    // centre is expected at 100, on the stick's edge.
    skinned.gameObject().addComponent<Joystick>().setDirection({1, 0});
    auto rects = paint();
    ASSERT_EQ(rects.size(), 10u) << "nine quads of the base, then the knob";
    const render::UiRect& knob = rects.back();
    EXPECT_EQ(knob.colour, (render::Rgba{1, 1, 1, 1})) << "the knob sprite, untinted";
    EXPECT_TRUE(knob.texture);
    EXPECT_FLOAT_EQ(knob.rect.x + knob.rect.w / 2, 100) << "at the right edge of its travel";

    // Hidden so that the next paint counts only the plain stick: one quad for its base and one for
    // its knob.
    skinned.gameObject().setActive(false);
    Image& plain = element("Plain stick", {0, 0, 200, 200}, "");
    plain.gameObject().addComponent<Joystick>();
    rects = paint();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FALSE(rects.back().texture) << "a stick without a sprite keeps the plain knob";
    EXPECT_LT(rects.back().colour.a, 1);
}

TEST(SliceTable, EntriesAreReadAndBadOnesNamedAndLeftOut) {
    auto dir = testing::testDir("slices");
    // Only "panel" can be used: its two borders take 24 of the 32 units of height. "too_wide"
    // needs 22 of 20, "no_border" lacks the border and "not_numbers" has a string for its width.
    std::ofstream(dir / "slices.json") << R"({
        "panel": {"size": [64, 32], "border": 12},
        "no_border": {"size": [64, 64]},
        "too_wide": {"size": [20, 20], "border": 11},
        "not_numbers": {"size": ["a", 2], "border": 1}
    })";
    auto sink = std::make_shared<CaptureSink>();
    Logger log;
    log.addSink(sink);
    SliceTable table = loadSlices(dir / "slices.json", log);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FLOAT_EQ(table.at("panel").width, 64);
    EXPECT_FLOAT_EQ(table.at("panel").height, 32);
    EXPECT_FLOAT_EQ(table.at("panel").border, 12);
    // Searched with its quotes, so the log has to name the entry itself.
    for (const char* bad : {"no_border", "too_wide", "not_numbers"})
        EXPECT_TRUE(mentions(*sink, std::string("\"") + bad + "\"")) << bad;
    EXPECT_TRUE(mentions(*sink, "slices.json"));

    // Cleared so that each check below sees only the messages of its own load.
    sink->clear();
    std::ofstream(dir / "broken.json") << "{ not json";
    // Broken JSON gives an empty table and a message that names the file, not an exception.
    EXPECT_TRUE(loadSlices(dir / "broken.json", log).empty());
    EXPECT_TRUE(mentions(*sink, "broken.json"));
    sink->clear();
    EXPECT_TRUE(loadSlices(dir / "missing.json", log).empty());
    EXPECT_TRUE(sink->lines().empty()) << "no table is no fault";
}

} // namespace
} // namespace gs
