#include "platform/image.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/rect_transform.h"
#include "platform/touch_input.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// What behaviours saw of the input in each pass of each frame.
struct InputWatcher : Behaviour {
    std::vector<std::string> seen;
    void note(const char* pass) {
        Input& in = Input::of(world());
        std::string s = std::string(pass) + ":";
        if (in.getKeyDown(Key::E)) s += " E-down";
        if (in.getKey(Key::E)) s += " E-held";
        if (in.getKeyUp(Key::E)) s += " E-up";
        if (TouchInput::getButtonDown(world(), "Jump")) s += " Jump-down";
        if (TouchInput::getButtonDown(world(), "Fire1")) s += " Fire1-down";
        if (in.pointerDown()) s += " pointer-down";
        if (in.pointerHeld()) s += " pointer-held";
        if (in.pointerUp()) s += " pointer-up";
        seen.push_back(s);
    }
    void Update() { note("update"); }
    void LateUpdate() { note("late"); }
};

TEST(Input, EdgesLastTheOneFrameThatSeesThemAndHeldLastsUntilRelease) {
    test::TestApp t;
    auto& w = t.world().createObject("Watcher").addComponent<InputWatcher>();
    Input& in = Input::of(t.world());
    t.frames(1);
    in.pressKey(Key::E);
    in.pressKey(Key::E); // already held: no second edge
    in.pressPointer({5, 5});
    t.frames(2);
    in.releaseKey(Key::E);
    in.releasePointer();
    in.pressKey(Key::Space);
    in.pressButton("Fire1");
    t.frames(1);
    in.releaseKey(Key::Space);
    in.releaseButton("Fire1");
    t.frames(1);

    EXPECT_EQ(w.seen, (std::vector<std::string>{
                          "update:",
                          "late:",
                          "update: E-down E-held pointer-down pointer-held",
                          "late: E-down E-held pointer-down pointer-held",
                          "update: E-held pointer-held",
                          "late: E-held pointer-held",
                          "update: E-up Jump-down Fire1-down pointer-up",
                          "late: E-up Jump-down Fire1-down pointer-up",
                          "update:",
                          "late:",
                      }));
    EXPECT_FALSE(in.getButtonUp("Jump"));
    EXPECT_EQ(in.pointerPosition(), (Vec2{5, 5}));
}

TEST(Input, APressAndReleaseBeforeOneFrameShowBothEdges) {
    test::TestApp t;
    auto& w = t.world().createObject("Watcher").addComponent<InputWatcher>();
    Input& in = Input::of(t.world());
    in.pressKey(Key::E);
    in.releaseKey(Key::E);
    t.frames(2);
    EXPECT_EQ(w.seen[0], "update: E-down E-up");
    EXPECT_EQ(w.seen[2], "update:");
}

struct Stick {
    test::TestApp t;
    GameObject& object = t.world().createObject("Stick");
    Image& image = object.addComponent<Image>();
    Joystick& stick = object.addComponent<Joystick>();
    Input& in = Input::of(t.world());
    Stick() {
        object.setTag("JoyStick1");
        auto& rt = object.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.anchoredPosition = {150, 150};
        rt.sizeDelta = {200, 200}; // centre (150, 150), radius 100
    }
};

TEST(Joystick, FollowsATouchThatBeganOnItAndReturnsToZero) {
    Stick s;
    s.in.pressPointer({150 + 50, 150});
    s.t.frames(1);
    EXPECT_NEAR(s.stick.direction().x, 0.5f, 1e-5);
    s.in.movePointer({150, 150 + 400}); // dragged far out: length 1
    s.t.frames(1);
    EXPECT_NEAR(s.stick.direction().y, 1, 1e-5);
    EXPECT_NEAR(s.stick.direction().x, 0, 1e-5);
    s.in.releasePointer();
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});

    // A touch that began elsewhere does not move it.
    s.in.pressPointer({900, 500});
    s.t.frames(1);
    s.in.movePointer({160, 150});
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    s.in.releasePointer();
    s.t.frames(1);
}

TEST(Joystick, ASetDirectionHoldsAndAHiddenStickReadsZero) {
    Stick s;
    s.stick.setDirection({3, 4});
    s.t.frames(5);
    EXPECT_NEAR(s.stick.direction().x, 0.6f, 1e-5);
    EXPECT_NEAR(s.stick.direction().y, 0.8f, 1e-5);

    s.image.setEnabled(false);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    s.in.pressPointer({200, 150});
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    s.image.setEnabled(true);
    EXPECT_NEAR(s.stick.direction().x, 0.6f, 1e-5); // the set value is back with the image
}

} // namespace
} // namespace gs
