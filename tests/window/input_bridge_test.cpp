// Window input events into the world's Input, fed directly (no window needed).

#include "app/window/input_bridge.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "window_support.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using render::InputEvent;
using render::InputKind;

// Every test gets a fresh fixture, so no held key, finger or pad state carries over. Events reach
// the bridge directly through feed, and its effect is read back from the world's Input; only
// endFrame moves time on.
struct Bridge : ::testing::Test {
    testing::FixtureApp t{{}};
    InputBridge bridge;
    // The window is half the 1280 x 720 canvas both ways, so one pixel is two canvas units. The
    // pointer's y counts from the bottom: pixel (100, 50) becomes (200, 720 - 2 * 50), that is
    // (200, 620).
    UiMetrics metrics = UiMetrics::forWindow(640, 360, {1280, 720, 0.5f});
    // This refers into the world owned by t, so t has to stay declared above it: members are
    // initialised in order of declaration.
    Input& input = Input::of(t.world());

    // The id is the finger's for touch events and the button's number for mouse presses and
    // releases; x and y are window pixels. Arguments that a kind of event does not use keep their
    // defaults.
    void feed(InputKind kind, std::string name = {}, float value = 0, std::int64_t id = 0,
              float x = 0, float y = 0) {
        InputEvent e;
        e.kind = kind;
        e.name = std::move(name);
        e.value = value;
        e.id = id;
        e.x = x;
        e.y = y;
        // The bridge goes by the key code, not the name, so key events need it filled in here just
        // as a window would deliver it.
        if (kind == InputKind::KeyDown || kind == InputKind::KeyUp) e.key = keyFromName(e.name);
        bridge.feed(e, metrics, input);
    }
    // A press or release counts as new until a frame has run. Tests call this to clear those marks
    // before checking that a later event makes none.
    void endFrame() { t.app->frame(1.0 / 60); }
};

TEST_F(Bridge, GamepadButtonsPressTheGamesButtonsAndKeys) {
    struct Case {
        const char* padButton;
        const char* button; // a virtual button, or empty
        const char* key;    // a key, or empty
    };
    const Case cases[] = {
        {"a", "Jump", ""},       {"x", "Fire1", ""},     {"dpup", "", "Up"},
        {"dpdown", "", "Down"},  {"dpleft", "", "Left"}, {"dpright", "", "Right"},
        {"start", "", "Escape"}, {"back", "", "Escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.padButton);
        std::string_view button = c.button;
        std::optional<Key> key = keyFromName(c.key);
        feed(InputKind::ControllerButtonDown, c.padButton);
        EXPECT_TRUE(button.empty() || input.getButtonDown(button));
        EXPECT_TRUE(!key || input.getKeyDown(*key));
        // The release follows in the same frame as the press, and it must still be reported at
        // once.
        feed(InputKind::ControllerButtonUp, c.padButton);
        EXPECT_TRUE(button.empty() || input.getButtonUp(button));
        EXPECT_TRUE(!key || !input.getKey(*key));
        // Without a frame in between, the Escape press made by "start" would still count as new
        // and satisfy the check for "back", which presses the same key.
        endFrame();
    }
    feed(InputKind::ControllerButtonDown, "guide");
    EXPECT_EQ(bridge.lastDevice(), PromptDevice::Gamepad) << "any pad button counts as use";
}

TEST_F(Bridge, TheLastDeviceUsedDecidesThePrompts) {
    struct Case {
        InputKind kind;
        PromptDevice device;
    };
    const Case cases[] = {
        {InputKind::ControllerAxis, PromptDevice::Gamepad},
        {InputKind::MouseMove, PromptDevice::KeyboardMouse},
        {InputKind::FingerDown, PromptDevice::Touch},
        {InputKind::ControllerAdded, PromptDevice::Touch}, // plugging a pad in is no use of it
        {InputKind::KeyDown, PromptDevice::KeyboardMouse},
        {InputKind::ControllerButtonDown, PromptDevice::Gamepad},
    };
    // One bridge takes all the rows in turn, so their order matters: ControllerAdded expects Touch
    // because the FingerDown before it left that device in place.
    for (const Case& c : cases) {
        feed(c.kind, "z");
        EXPECT_EQ(bridge.lastDevice(), c.device) << render::toString(c.kind);
    }
    EXPECT_EQ(toString(PromptDevice::Gamepad), "gamepad");
}

TEST_F(Bridge, TheFirstFingerIsThePointerAndOtherFingersAreIgnored) {
    // Finger 11 lands first and owns the pointer until it lifts; the steps below try to take it
    // away with another finger and the mouse.
    feed(InputKind::FingerDown, {}, 1, 11, 100, 50);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 200);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 620);
    feed(InputKind::FingerDown, {}, 1, 12, 300, 300);
    feed(InputKind::FingerMove, {}, 1, 12, 310, 310);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 200) << "a second finger moves nothing";
    feed(InputKind::MouseDown, {}, 0, 1, 400, 100);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 200) << "nor does the mouse meanwhile";
    // Releases are matched by finger id: finger 12 lifting must not let go of the pointer that
    // finger 11 holds.
    feed(InputKind::FingerUp, {}, 0, 12, 310, 310);
    EXPECT_TRUE(input.pointerHeld());
    feed(InputKind::FingerMove, {}, 1, 11, 110, 60);
    // The lift carries a position of its own, which becomes the pointer's last one: pixel (120,
    // 70) gives (240, 720 - 140 = 580), not the place of the move before it.
    feed(InputKind::FingerUp, {}, 0, 11, 120, 70);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 240);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 580);
    endFrame();

    // Only the left mouse button is the pointer.
    feed(InputKind::MouseDown, {}, 0, 3, 10, 10);
    EXPECT_FALSE(input.pointerHeld());
    feed(InputKind::MouseDown, {}, 0, 1, 10, 10);
    EXPECT_TRUE(input.pointerHeld());
}

TEST_F(Bridge, KeyRepeatsAddNothingAndFocusLossLetsGoOfEverything) {
    // The event is built by hand because feed cannot mark a key press as a repeat.
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.name = "W";
    down.key = Key::W;
    bridge.feed(down, metrics, input);
    // This clears the first press, so that the getKeyDown check below can only be answered by the
    // repeat.
    endFrame();
    down.repeat = true;
    bridge.feed(down, metrics, input);
    EXPECT_FALSE(input.getKeyDown(Key::W)) << "a repeat is no new press";
    EXPECT_TRUE(input.getKey(Key::W));
    feed(InputKind::ControllerButtonDown, "a");
    feed(InputKind::MouseDown, {}, 0, 1, 10, 10);
    // A fully pulled right trigger holds Fire1 although it arrives as an axis, so letting go has
    // to cover axes as well as buttons.
    feed(InputKind::ControllerAxis, "righttrigger", 1);
    EXPECT_TRUE(input.getButton("Fire1"));

    bridge.releaseAll(input);
    EXPECT_FALSE(input.getKey(Key::W));
    EXPECT_FALSE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButton("Fire1"));
    EXPECT_FALSE(input.pointerHeld());
    // The frame clears any release marks left by releaseAll; the checks below then see only what
    // the late releases do.
    endFrame();
    // Releases arriving later (the focus came back mid-press) change nothing.
    feed(InputKind::KeyUp, "W");
    feed(InputKind::ControllerButtonUp, "a");
    feed(InputKind::MouseUp, {}, 0, 1, 10, 10);
    EXPECT_FALSE(input.getKeyUp(Key::W));
    EXPECT_FALSE(input.getButtonUp("Jump"));
    EXPECT_FALSE(input.pointerUp());
}

TEST_F(Bridge, KeysGoByCodeAndTheRightStickIsTheLook) {
    feed(InputKind::KeyDown, "W");
    feed(InputKind::KeyDown, "Keypad Enter"); // no code: the game never sees it
    EXPECT_EQ(input.controls().move, (Vec2{0, 1}));
    feed(InputKind::KeyUp, "W");
    // Comparing the whole Controls value also shows that the key without a code left nothing held.
    EXPECT_EQ(input.controls(), Controls{});

    feed(InputKind::ControllerAxis, "rightx", 0.5f);
    feed(InputKind::ControllerAxis, "righty", -0.25f); // SDL's axes grow downwards
    EXPECT_EQ(input.controls().look, (Vec2{0.5f, 0.25f}));
    // An unplugged pad sends no axis events back to zero, so its removal itself has to centre the
    // look.
    feed(InputKind::ControllerRemoved);
    EXPECT_EQ(input.controls().look, Vec2{});
    feed(InputKind::ControllerAxis, "rightx", 1);
    bridge.releaseAll(input);
    EXPECT_EQ(input.controls().look, Vec2{});
}

TEST_F(Bridge, ADragOnTheRightHalfOrWithTheRightMouseButtonIsTheLook) {
    // Window pixels are half the screen's units here: the right half starts at pixel x 320.
    const float partway =
        (60 - InputBridge::kLookDeadZone) / (InputBridge::kLookReach - InputBridge::kLookDeadZone);
    feed(InputKind::FingerDown, {}, 1, 11, 100, 250); // the left thumb: the pointer
    feed(InputKind::FingerMove, {}, 1, 11, 160, 250);
    EXPECT_EQ(input.controls().look, Vec2{}) << "a drag on the left half turns nothing";

    feed(InputKind::FingerDown, {}, 1, 12, 500, 200);
    // The move is 3 by 2 pixels, which is 6 by 4 canvas units from where the finger landed.
    feed(InputKind::FingerMove, {}, 1, 12, 503, 202);
    EXPECT_EQ(input.controls().look, Vec2{}) << "within the dead zone";
    // Thirty pixels to the right are 60 canvas units. What lies beyond the dead zone is divided by
    // the span from dead zone to full reach, so the look grows from zero at the zone's edge
    // instead of jumping.
    feed(InputKind::FingerMove, {}, 1, 12, 530, 200);
    EXPECT_NEAR(input.controls().look.x, partway, 1e-5);
    EXPECT_EQ(input.controls().look.y, 0);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 320) << "the pointer stays the first finger's";
    // From (500, 200) this is 400 canvas units left and 400 up, and each axis reaches its full 1
    // by itself. Pixel 300 lies on the left half, yet the drag goes on: the half is decided where
    // the finger lands.
    feed(InputKind::FingerMove, {}, 1, 12, 300, 0); // far left and up: the stick's full travel
    EXPECT_EQ(input.controls().look, (Vec2{-1, 1}));
    feed(InputKind::ControllerAxis, "rightx", 0.5f);
    EXPECT_EQ(input.controls().look, (Vec2{-0.5f, 1})) << "the pad's look adds, clamped";
    // The pad is centred before the finger lifts, so the zero look afterwards comes from the lift
    // alone.
    feed(InputKind::ControllerAxis, "rightx", 0);
    feed(InputKind::FingerUp, {}, 0, 12, 300, 0);
    EXPECT_EQ(input.controls().look, Vec2{});
    // The first finger has to let go as well, because the mouse is ignored as a pointer while a
    // finger holds it.
    feed(InputKind::FingerUp, {}, 0, 11, 160, 250);

    struct Case {
        std::int64_t button;
        float x;
        bool looks;
    };
    // The right button (3) looks from either half, here from pixel 50 on the left. The left button
    // (1) looks only when pressed on the right half, as at 400; at 50 it is just the pointer.
    for (Case c : {Case{3, 50, true}, Case{1, 400, true}, Case{1, 50, false}}) {
        SCOPED_TRACE("mouse button " + std::to_string(c.button) + " at " + std::to_string(c.x));
        feed(InputKind::MouseDown, {}, 0, c.button, c.x, 100);
        feed(InputKind::MouseMove, {}, 0, 0, c.x + 30, 100);
        EXPECT_NEAR(input.controls().look.x, c.looks ? partway : 0, 1e-5);
        feed(InputKind::MouseUp, {}, 0, c.button, c.x + 30, 100);
        EXPECT_EQ(input.controls().look, Vec2{});
    }

    feed(InputKind::MouseDown, {}, 0, 3, 50, 100);
    feed(InputKind::MouseMove, {}, 0, 0, 150, 100);
    bridge.releaseAll(input);
    EXPECT_EQ(input.controls().look, Vec2{}) << "focus loss ends the drag";
    // The button was never released, but after releaseAll a move must not take the old drag up
    // again.
    feed(InputKind::MouseMove, {}, 0, 0, 170, 100);
    EXPECT_EQ(input.controls().look, Vec2{});
}

TEST_F(Bridge, SticksSteerTheScreenSticksOnlyWhileTheyAreOffCentre) {
    // The tags tie the screen sticks to the pad: JoyStick1 follows its left stick and JoyStick2
    // its right one, which the bridge numbers 1.
    GameObject& left = t.world().createObject("Left");
    left.setTag("JoyStick1");
    auto& leftStick = left.addComponent<Joystick>();
    GameObject& right = t.world().createObject("Right");
    right.setTag("JoyStick2");
    auto& rightStick = right.addComponent<Joystick>();

    feed(InputKind::ControllerAxis, "rightx", -0.5f);
    feed(InputKind::ControllerAxis, "righty", 0.25f); // SDL's axes grow downwards
    // Feeding an axis only records it; the screen sticks change when applySticks runs, so each
    // check of a direction needs a call first.
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(rightStick.direction().x, -0.5f);
    EXPECT_FLOAT_EQ(rightStick.direction().y, -0.25f);
    EXPECT_FLOAT_EQ(leftStick.direction().x, 0);
    EXPECT_FLOAT_EQ(bridge.stick(1).x, -0.5f);

    feed(InputKind::ControllerAxis, "rightx", 0);
    feed(InputKind::ControllerAxis, "righty", 0);
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(rightStick.direction().x, 0) << "the return to centre is handed on once";
    // At rest the pad leaves the screen stick alone, so a touch (here: a scenario) holds.
    rightStick.setDirection({0, 1});
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(rightStick.direction().y, 1);

    // The left stick presses arrow keys past half way and lets go under a lower mark.
    feed(InputKind::ControllerAxis, "leftx", 0.6f);
    EXPECT_TRUE(input.getKey(Key::Right));
    // Two marks keep a stick hovering near one value from pressing and releasing the key over and
    // over: 0.6 presses, 0.4 still holds, 0.2 lets go.
    feed(InputKind::ControllerAxis, "leftx", 0.4f);
    EXPECT_TRUE(input.getKey(Key::Right)) << "between the marks nothing changes";
    feed(InputKind::ControllerAxis, "leftx", 0.2f);
    EXPECT_FALSE(input.getKey(Key::Right));
    feed(InputKind::ControllerAxis, "lefty", -0.9f);
    EXPECT_TRUE(input.getKey(Key::Up));

    // A stick shown only later still hears that the pad let go.
    feed(InputKind::ControllerAxis, "leftx", 0);
    feed(InputKind::ControllerAxis, "lefty", 0);
    // The stick is hidden while the pad's return to centre is applied, so it cannot be handed on
    // yet. The bridge has to keep it owing until the stick is shown, where it replaces the 0.3 set
    // below.
    left.setActive(false);
    bridge.applySticks(t.world());
    left.setActive(true);
    leftStick.setDirection({0.3f, 0});
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(leftStick.direction().x, 0);

    // A pad unplugged mid-press lets go of what it held.
    feed(InputKind::ControllerAxis, "leftx", -1);
    feed(InputKind::ControllerButtonDown, "x");
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(leftStick.direction().x, -1);
    EXPECT_TRUE(input.getKey(Key::Left));
    // The removal lets go of keys and buttons at once, but the screen stick stays at -1 until the
    // next applySticks.
    feed(InputKind::ControllerRemoved);
    EXPECT_FALSE(input.getKey(Key::Left));
    EXPECT_FALSE(input.getButton("Fire1"));
    bridge.applySticks(t.world());
    EXPECT_FLOAT_EQ(leftStick.direction().x, 0);
}

} // namespace
} // namespace gs
