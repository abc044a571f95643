/*
 * A behaviour draws by calling Gui from its OnGUI, and the calls of the latest frame can be read
 * back as a list. The tests run single frames and compare that list with what the overlay should
 * have drawn, down to text and rectangle.
 */
#include "platform/gui.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Draws a label with the frame number every frame, a texture on even frames only, and
// tries to draw from its update as well.
struct FrameOverlay : Behaviour {
    SpriteRef tip{"tip", nullptr};
    // This label must never turn up in the list, because it is drawn outside the GUI pass.
    void Update() { Gui::of(world()).label({0, 0, 1, 1}, "from an update"); }
    void OnGUI() {
        long frame = time().frameCount();
        Gui& gui = Gui::of(world());
        gui.label({10, 20, 100, 30}, "frame " + std::to_string(frame));
        if (frame % 2 == 0) gui.drawTexture({965, 285, 320, 282}, tip);
    }
};

TEST(Gui, EachFrameShowsOnlyTheCallsOfItsOwnGuiPass) {
    test::TestApp t;
    t.world().createObject("Tip").addComponent<FrameOverlay>();
    for (long frame = 0; frame < 4; ++frame) {
        t.frames(1);
        const auto& calls = Gui::of(t.world()).calls();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Frame 0 gives a label and a texture, frame 1 the label alone, so calls replace those of
        // the frame before and do not pile up.
        ASSERT_EQ(calls.size(), frame % 2 == 0 ? 2u : 1u);
        EXPECT_EQ(calls[0].kind, GuiCall::Kind::Label);
        EXPECT_EQ(calls[0].text, "frame " + std::to_string(frame));
        EXPECT_EQ(calls[0].rect, (Rect{10, 20, 100, 30}));
        if (frame % 2 == 0) {
            EXPECT_EQ(calls[1].kind, GuiCall::Kind::Texture);
            EXPECT_EQ(calls[1].texture.name, "tip");
            EXPECT_EQ(calls[1].rect, (Rect{965, 285, 320, 282}));
        }
    }
}

TEST(Gui, NothingIsShownOnceTheDrawingBehaviourIsOff) {
    test::TestApp t;
    auto& overlay = t.world().createObject("Tip").addComponent<FrameOverlay>();
    t.frames(1);
    EXPECT_FALSE(Gui::of(t.world()).calls().empty());
    overlay.setEnabled(false);
    // This frame has no drawing behaviour left, and its list is empty instead of repeating the
    // last one.
    t.frames(1);
    EXPECT_TRUE(Gui::of(t.world()).calls().empty());
}

} // namespace
} // namespace gs
