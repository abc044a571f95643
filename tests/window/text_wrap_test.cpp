// A long text in a small rectangle of the fixture scene, drawn in a window: it wraps and
// shrinks inside its rectangle and leaves every pixel outside it as it was.

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "window_support.h"

namespace gs {
namespace {

using render::Pixel;

constexpr int kW = 640, kH = 360; // half the reference resolution: half a pixel per unit
constexpr double kFrame = 1.0 / 60;

struct Box {
    int x0, y0, x1, y1; // window pixels, end exclusive
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

TEST(TextWrapWindow, ALongTextStaysInsideItsSmallRectangle) {
    GS_OPEN_GAME_WINDOW(window, kW, kH);
    testing::FixtureApp app;
    testing::Shown shown(*window, *app.app);
    app.app->start();
    window->frame(kFrame);
    render::Image before;
    window->frame(kFrame, &before);

    // 300 x 100 units from (500, 420) up: window pixels 250..400 across, 100..150 down.
    GameObject& canvas = app.world().createObject("Wrap Canvas");
    canvas.addComponent<Canvas>().sortingOrder = 50;
    GameObject& label = app.world().createObject("Long Label", &canvas);
    auto& rt = label.addComponent<RectTransform>();
    rt.anchor = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {500, 420};
    rt.sizeDelta = {300, 100};
    auto& text = label.addComponent<Text>();
    text.text = "Defeat every enemy of the level. Turn into your car or your bus at a press.";
    text.fontSize = 28;
    text.color = {1, 1, 1, 1};
    const Box box{250, 100, 400, 150};

    render::Image after;
    window->frame(kFrame, &after);
    ASSERT_EQ(after.width, kW);
    ASSERT_EQ(after.height, kH);
    int changedOutside = 0, inkInside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Pixel p = after.at(x, y);
            if (box.contains(x, y)) {
                inkInside += p.r > 200 && p.g > 200 && p.b > 200;
            } else if (!testing::near(p, before.at(x, y))) {
                ++changedOutside;
            }
        }
    }
    EXPECT_EQ(changedOutside, 0) << "text drawn outside its rectangle";
    EXPECT_GT(inkInside, 300) << "the text is drawn in its rectangle";
}

} // namespace
} // namespace gs
