/*
 * Feeds keys, virtual buttons and pointer events into the Input of a small test world, steps it by
 * whole frames and compares what can be read from it. The order feed, step, read matters: an edge
 * lasts through the next frame and is gone once that frame ends, while a held state stays until
 * its release. Watcher behaviours keep what they read during a frame, because after the step the
 * edges can no longer be asked for. The later tests build on the same feeding: devices fill
 * Controls, set Controls take the place of the devices, and a pointer drags an on-screen Joystick.
 */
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
    // Grows by two entries a frame, update before late, so seen[0] and seen[1] belong to the first
    // frame and seen[2] is the update of the second.
    std::vector<std::string> seen;
    void note(const char* pass) {
        Input& in = Input::of(world());
        // The words are appended in a fixed order, whatever order the events came in, so that the
        // tests can compare whole strings.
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

// Each phase ends in a step that uses up its edges. The first of the two middle frames has the
// down edge and the held state, the second has the held state alone.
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
    // The key is pressed, not the button, yet the watcher reports Jump-down: Space is mapped to
    // the virtual button Jump. Fire1 is pressed by its own name to cover the other way in.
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
    // Releasing Space gave Jump an up edge, but the last frame used it up. The watcher does not
    // note button releases, which is why its last two entries are bare.
    EXPECT_FALSE(in.getButtonUp("Jump"));
    // The release ends the hold and leaves the position where the pointer last was.
    EXPECT_EQ(in.pointerPosition(), (Vec2{5, 5}));
}

TEST(Input, APressAndReleaseBeforeOneFrameShowBothEdges) {
    test::TestApp t;
    auto& w = t.world().createObject("Watcher").addComponent<InputWatcher>();
    Input& in = Input::of(t.world());
    // Both events come before a frame can see either. The edges are kept apart from the held
    // state, so the frame reports E-down and E-up but no E-held, and a quick tap between two
    // frames is not lost.
    in.pressKey(Key::E);
    in.releaseKey(Key::E);
    t.frames(2);
    EXPECT_EQ(w.seen[0], "update: E-down E-up");
    EXPECT_EQ(w.seen[2], "update:");
}

TEST(Keys, NamesAndCodesGoBothWaysAndUnknownNamesHaveNoCode) {
    // The cast needs the key values to run from 0 to kKeyCount - 1 without gaps. Two keys sharing
    // a name would fail here too, since the name can lead back to one of them only.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        auto key = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyFromName("Left Ctrl"), Key::LeftCtrl);
    EXPECT_EQ(keyFromName("7"), Key::Num7);
    EXPECT_EQ(keyFromName("F11"), Key::F11);
    EXPECT_EQ(keyFromName("space"), std::nullopt) << "names are compared exactly";
    EXPECT_EQ(keyFromName(""), std::nullopt);
    EXPECT_EQ(keyFromName("Keypad Enter"), std::nullopt);
}

// In the table, W with D gives a move of (1, 1), not shortened to length 1. A with D cancels to 0
// in move, yet steers -1, because steering takes the left key first. Forward and back also appear
// as throttle and brake, each from 0 to 1.
TEST(Controls, TheDevicesFillThemAsTheyAreFed) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<const char*> buttons;
        Vec2 move;
        float steer, throttle, brake;
        bool jump, fire, sprint, power2;
    };
    // clang-format off
    const Case cases[] = {
        // what, keys, buttons, move, steer, throttle, brake, jump, fire, sprint, power 2
        {"nothing", {}, {}, {}, 0, 0, 0, false, false, false, false},
        {"W and D", {Key::W, Key::D}, {}, {1, 1}, 1, 1, 0, false, false, false, false},
        {"arrows", {Key::Down, Key::Left}, {}, {-1, -1}, -1, 0, 1, false, false, false, false},
        {"A beats D in steering only", {Key::A, Key::D}, {}, {0, 0}, -1, 0, 0,
         false, false, false, false},
        {"mapped keys", {Key::Space, Key::LeftCtrl, Key::LeftShift, Key::Num2}, {}, {}, 0, 0, 0,
         true, true, true, true},
        {"virtual buttons", {}, {"Jump", "Fire1", "Sprint", "Power2"}, {}, 0, 0, 0,
         true, true, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp t;
        Input& in = Input::of(t.world());
        for (Key k : c.keys)
            in.pressKey(k);
        for (const char* b : c.buttons)
            in.pressButton(b);
        // Read before any frame has run: what was fed shows in the controls at once.
        const Controls& got = in.controls();
        EXPECT_EQ(got.move, c.move);
        EXPECT_EQ(got.steer, c.steer);
        EXPECT_EQ(got.throttle, c.throttle);
        EXPECT_EQ(got.brake, c.brake);
        // The three flags are held, pressed and released, in that order. A button that has just
        // gone down is both held and pressed.
        EXPECT_EQ(got.jump, (ControlButton{c.jump, c.jump, false}));
        EXPECT_EQ(got.fire.pressed, c.fire);
        EXPECT_EQ(got.sprint.pressed, c.sprint);
        // The powers are counted from 0, so Power2 and the key Num2 fill powers[1]; powers[0] must
        // stay untouched by them.
        EXPECT_EQ(got.powers[1].pressed, c.power2);
        EXPECT_FALSE(got.powers[0].held);

        // The edges end with the frame; what is held stays, and a release is an edge.
        t.frames(1);
        // In the rows without a jump c.jump is false, so the same line expects an idle button
        // there.
        EXPECT_EQ(in.controls().jump, (ControlButton{c.jump, false, false}));
        for (Key k : c.keys)
            in.releaseKey(k);
        for (const char* b : c.buttons)
            in.releaseButton(b);
        // The released flag is set only where the jump was held before; releasing a key does not
        // make an edge for an idle button.
        EXPECT_EQ(in.controls().jump, (ControlButton{false, false, c.jump}));
        EXPECT_EQ(in.controls().move, Vec2{});
        t.frames(1);
        EXPECT_EQ(in.controls(), Controls{});
    }
}

// What a behaviour read of the controls in each update.
struct ControlsWatcher : Behaviour {
    // One entry for each frame, so the index is the number of frames stepped before it.
    std::vector<Controls> seen;
    void Update() { seen.push_back(Input::of(world()).controls()); }
};

TEST(Controls, SetControlsWinForOneFrameOrUntilReleased) {
    test::TestApp t;
    auto& w = t.world().createObject("Watcher").addComponent<ControlsWatcher>();
    Input& in = Input::of(t.world());
    // W stays down for the whole test. Whenever the set controls give way, a move of (0, 1) shows
    // that the devices are being read again.
    in.pressKey(Key::W);
    Controls bot;
    bot.steer = 0.5f;
    bot.jump = {true, true, false};

    in.setControls(bot);
    t.frames(2);
    // Equal in full, so the set controls replace the devices and are not mixed with them: bot.move
    // is zero although W is held.
    EXPECT_EQ(w.seen[0], bot);
    EXPECT_EQ(w.seen[1].move, (Vec2{0, 1})) << "the keys are back after one frame";
    EXPECT_FALSE(in.controlsSet());

    // The hold needs no new call each frame. Its values stay, but the jump edge given with it
    // lasts for the first frame alone, as a key's would.
    in.setControls(bot, ControlsHold::UntilReleased);
    t.frames(2);
    EXPECT_EQ(w.seen[2], bot);
    EXPECT_EQ(w.seen[3].steer, 0.5f);
    EXPECT_EQ(w.seen[3].jump, (ControlButton{true, false, false})) << "held, its edge over";
    EXPECT_EQ(in.deviceControls().move, (Vec2{0, 1})) << "the devices go on beneath";
    in.releaseControls();
    t.frames(1);
    EXPECT_EQ(w.seen[4].move, (Vec2{0, 1}));
    EXPECT_EQ(w.seen[4].steer, 0);
}

// Held now and not before is a press, held before and not now is a release, and held in both is
// neither. The edges come from the two held flags alone, so a caller fills in just those.
TEST(Controls, EdgesFollowFromWhatIsHeldAgainstTheFrameBefore) {
    Controls before, now;
    before.jump.held = true;
    before.sprint.held = true;
    now.jump.held = true;
    now.fire.held = true;
    now.powers[3].held = true;
    now.edgesFrom(before);
    EXPECT_EQ(now.jump, (ControlButton{true, false, false}));
    EXPECT_EQ(now.fire, (ControlButton{true, true, false}));
    EXPECT_EQ(now.sprint, (ControlButton{false, false, true}));
    EXPECT_EQ(now.powers[3], (ControlButton{true, true, false}));
}

// The test app must stay the first member: members are initialised in the order they are declared,
// and the references below are made from its world.
struct Stick {
    test::TestApp t;
    GameObject& object = t.world().createObject("Stick");
    Image& image = object.addComponent<Image>();
    Joystick& stick = object.addComponent<Joystick>();
    Input& in = Input::of(t.world());
    Stick() {
        object.setTag("JoyStick1");
        auto& rt = object.addComponent<RectTransform>();
        // With the anchor in the corner, anchoredPosition is the stick's centre in screen units,
        // so the pointer positions in the tests can be read directly against it.
        rt.anchor = {0, 0};
        rt.anchoredPosition = {150, 150};
        rt.sizeDelta = {200, 200}; // centre (150, 150), radius 100
    }
};

TEST(Joystick, FollowsATouchThatBeganOnItAndReturnsToZero) {
    Stick s;
    s.in.pressPointer({150 + 50, 150});
    s.t.frames(1);
    // 50 from the centre over a radius of 100 gives 0.5.
    EXPECT_NEAR(s.stick.direction().x, 0.5f, 1e-5);
    s.in.movePointer({150, 150 + 400}); // dragged far out: length 1
    s.t.frames(1);
    // 400 over 100 would be 4; the direction is cut to length 1. The finger is far outside the
    // stick by now, so the touch belongs to it from where it began, not from where it is.
    EXPECT_NEAR(s.stick.direction().y, 1, 1e-5);
    EXPECT_NEAR(s.stick.direction().x, 0, 1e-5);
    s.in.releasePointer();
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});

    // A touch that began elsewhere does not move it.
    s.in.pressPointer({900, 500});
    s.t.frames(1);
    // This point lies on the stick and would read 0.1 if the touch had begun there.
    s.in.movePointer({160, 150});
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    s.in.releasePointer();
    s.t.frames(1);
}

TEST(Joystick, ASetDirectionHoldsAndAHiddenStickReadsZero) {
    Stick s;
    // A direction longer than 1 is shortened to length 1: (3, 4) has length 5 and becomes (0.6,
    // 0.8). It holds over the frames without a touch to keep it up.
    s.stick.setDirection({3, 4});
    s.t.frames(5);
    EXPECT_NEAR(s.stick.direction().x, 0.6f, 1e-5);
    EXPECT_NEAR(s.stick.direction().y, 0.8f, 1e-5);

    s.image.setEnabled(false);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    // On a visible stick this touch would read 0.5. It began while the image was off, so it is not
    // taken up, not even when the image returns with the pointer still down.
    s.in.pressPointer({200, 150});
    s.t.frames(1);
    EXPECT_EQ(s.stick.direction(), Vec2{});
    s.image.setEnabled(true);
    EXPECT_NEAR(s.stick.direction().x, 0.6f, 1e-5); // the set value is back with the image
}

} // namespace
} // namespace gs
