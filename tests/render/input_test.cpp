/*
 * Feeds SDL events through SDL's own queue into an InputTranslator and compares the plain events
 * that come out. Most events are built by hand with small helpers. The fixture's push queues one
 * and drains the queue, so its result holds whatever was waiting as well as the new event. The
 * translator lives for a whole test, and its last used device and axis values carry over from push
 * to push, so the order of pushes matters. The last test attaches a virtual controller instead, so
 * that SDL itself produces the events.
 */
#include "render/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

// GoogleTest builds a new fixture for each test, so no device or axis state leaks from one test to
// another.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No window is opened here, and this hint lets controller events through without one in
        // focus. It is set before the controller subsystem starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
        // Starting SDL may queue events of its own, such as those for controllers already
        // attached. They are used up here so that the first push returns only its own event.
        drain();
        // Mouse positions arrive in window units and are doubled, so 100, 50 becomes 200, 100.
        // Finger positions arrive as fractions and are multiplied by 800 and 600.
        translator_.setSizes(400, 300, 800, 600); // a 2x high-DPI window
    }
    // SDL counts how often each subsystem was started, so the flags must match those in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); }

    // Sends `e` through SDL's queue and returns what the translator makes of everything queued.
    std::vector<InputEvent> push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL returns 0 when a filter drops the event and a negative number on failure, so only 1
        // means it was queued.
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        return drain();
    }
    // Polls until the queue is empty. The translator's return value can be ignored because it
    // appends nothing for events that are not input.
    std::vector<InputEvent> drain() {
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            translator_.translate(e, out);
        return out;
    }

    InputTranslator translator_;
};

// The last argument is the mouse's id. Passing SDL_TOUCH_MOUSEID makes the event look like one SDL
// derived from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Positions and movement are fractions of the window. The fixed movement of 0.1, -0.1 therefore
// comes out as 80, -60 pixels in the 800 by 600 window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = 0.1f;
    e.tfinger.dy = -0.1f;
    e.tfinger.pressure = 1;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Fields a case leaves out are expected to be zero or empty, so a stray value in them fails the
// comparison. The key code is not set here; the key test checks it.
InputEvent want(InputKind kind, std::int64_t id, float x = 0, float y = 0, float dx = 0,
                float dy = 0, float value = 0, std::string name = {}, bool repeat = false) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.x = x;
    e.y = y;
    e.dx = dx;
    e.dy = dy;
    e.value = value;
    e.name = std::move(name);
    e.repeat = repeat;
    return e;
}

// The controller id need not belong to an attached device, since the event is put straight into
// the queue.
SDL_Event axis(SDL_JoystickID which, SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

TEST_F(InputTest, SdlEventsBecomePlainEventsInWindowPixels) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    motion.motion.xrel = 3;
    motion.motion.yrel = -4;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its movement with the opposite sign, so 1.5 must come out as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.which = 7;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;

    struct Case {
        const char* what;
        SDL_Event event;
        InputEvent want;
        InputDevice device;
    };
    const Case cases[] = {
        {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50),
         want(InputKind::MouseDown, 1, 200, 100), InputDevice::Mouse},
        {"right release", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2),
         want(InputKind::MouseUp, 3, 2, 4), InputDevice::Mouse},
        {"motion", motion, want(InputKind::MouseMove, 0, 20, 40, 6, -8), InputDevice::Mouse},
        {"flipped wheel", wheel, want(InputKind::MouseWheel, 0, 0, 0, -0.0f, -1.5f),
         InputDevice::Mouse},
        {"finger down", finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f),
         want(InputKind::FingerDown, 42, 400, 150, 80, -60, 1), InputDevice::Touch},
        {"second finger moves", finger(SDL_FINGERMOTION, 43, 1, 1),
         want(InputKind::FingerMove, 43, 800, 600, 80, -60, 1), InputDevice::Touch},
        {"finger up", finger(SDL_FINGERUP, 42, 0, 0),
         want(InputKind::FingerUp, 42, 0, 0, 80, -60, 1), InputDevice::Touch},
        {"space", key(SDL_KEYDOWN, SDLK_SPACE),
         want(InputKind::KeyDown, SDLK_SPACE, 0, 0, 0, 0, 0, "Space"), InputDevice::Keyboard},
        {"letter", key(SDL_KEYUP, SDLK_a), want(InputKind::KeyUp, SDLK_a, 0, 0, 0, 0, 0, "A"),
         InputDevice::Keyboard},
        {"repeat", key(SDL_KEYDOWN, SDLK_LEFT, true),
         want(InputKind::KeyDown, SDLK_LEFT, 0, 0, 0, 0, 0, "Left", true), InputDevice::Keyboard},
        {"pad button", pad, want(InputKind::ControllerButtonDown, 7, 0, 0, 0, 0, 0, "a"),
         InputDevice::Controller},
    };
    // All cases share one translator, so the last used device has to follow the changes from mouse
    // to touch to keyboard to controller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = push(c.event);
        ASSERT_EQ(got.size(), 1u);
        const InputEvent& g = got[0];
        // Comparing the names of the kinds makes a failure readable.
        EXPECT_EQ(toString(g.kind), toString(c.want.kind));
        EXPECT_EQ(g.id, c.want.id);
        EXPECT_FLOAT_EQ(g.x, c.want.x);
        EXPECT_FLOAT_EQ(g.y, c.want.y);
        EXPECT_FLOAT_EQ(g.dx, c.want.dx);
        EXPECT_FLOAT_EQ(g.dy, c.want.dy);
        EXPECT_FLOAT_EQ(g.value, c.want.value);
        EXPECT_EQ(g.name, c.want.name);
        EXPECT_EQ(g.repeat, c.want.repeat);
        EXPECT_EQ(translator_.lastDevice(), c.device);
    }
}

// A key without a code of its own, such as Keypad Enter, is still reported with its name; only its
// key is empty.
TEST_F(InputTest, KeysComeWithTheGamesKeyCode) {
    struct Case {
        SDL_Keycode sym;
        std::optional<Key> key;
        const char* name; // SDL's name, the one scenarios use for the code
    };
    const Case cases[] = {
        {SDLK_a, Key::A, "A"},
        {SDLK_z, Key::Z, "Z"},
        {SDLK_0, Key::Num0, "0"},
        {SDLK_9, Key::Num9, "9"},
        {SDLK_F1, Key::F1, "F1"},
        {SDLK_F12, Key::F12, "F12"},
        {SDLK_SPACE, Key::Space, "Space"},
        {SDLK_RETURN, Key::Return, "Return"},
        {SDLK_ESCAPE, Key::Escape, "Escape"},
        {SDLK_LCTRL, Key::LeftCtrl, "Left Ctrl"},
        {SDLK_LSHIFT, Key::LeftShift, "Left Shift"},
        {SDLK_RALT, Key::RightAlt, "Right Alt"},
        {SDLK_UP, Key::Up, "Up"},
        {SDLK_RIGHT, Key::Right, "Right"},
        {SDLK_KP_ENTER, std::nullopt, "Keypad Enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = push(key(SDL_KEYDOWN, c.sym));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].key, c.key);
        EXPECT_EQ(got[0].name, c.name);
        push(key(SDL_KEYUP, c.sym));
    }
}

TEST_F(InputTest, EmulatedMouseAndTouchCopiesAreNotReportedTwice) {
    // Makes the keyboard the last used device first. A copy that was dropped from the output but
    // still counted as use would then show up in the check below.
    push(key(SDL_KEYDOWN, SDLK_w));
    EXPECT_TRUE(
        push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(push(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
    EXPECT_EQ(translator_.lastDevice(), InputDevice::Keyboard);
    // Non-input events are left alone.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    std::vector<InputEvent> out;
    EXPECT_FALSE(translator_.translate(user, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(InputTest, AStickAtRestNeverCancelsAHeldKey) {
    push(key(SDL_KEYDOWN, SDLK_RIGHT));
    // A worn stick drifting inside the dead zone (0.2 of the range is about 6553).
    for (Sint16 drift : {1200, -3000, 6000, 0, -6400}) {
        // The filtered value stays 0 throughout, and a value that does not change is not reported.
        EXPECT_TRUE(push(axis(3, SDL_CONTROLLER_AXIS_LEFTX, drift)).empty()) << drift;
    }
    EXPECT_EQ(translator_.lastDevice(), InputDevice::Keyboard);
    // Pushed out of the zone it moves, and its return to rest is reported once.
    auto moved = push(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].name, "leftx");
    EXPECT_FLOAT_EQ(moved[0].value, 1);
    EXPECT_EQ(translator_.lastDevice(), InputDevice::Controller);
    // 2000 lies inside the dead zone and filters to 0. That differs from the last reported 1, so
    // one event is due; the -1500 after it is 0 again and gives none.
    auto rest = push(axis(3, SDL_CONTROLLER_AXIS_LEFTX, 2000));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_FLOAT_EQ(rest[0].value, 0);
    EXPECT_TRUE(push(axis(3, SDL_CONTROLLER_AXIS_LEFTX, -1500)).empty());
    // Each axis of each controller has its own state.
    EXPECT_EQ(push(axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768)).size(), 1u);
    // The same axis on another controller must report its own movement, whatever controller 3 last
    // sent.
    EXPECT_EQ(push(axis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767)).size(), 1u);
}

TEST(InputAxis, DeadZoneIsCutOutAndTheRestRescaled) {
    struct Case {
        int raw;
        float want;
    };
    const Case cases[] = {
        {0, 0},          {6553, 0},     {-6553, 0}, {32767, 1},
        {-32768, -1},    {19660, 0.5f}, // 0.6 of the range: half way from the zone's edge to full
        {-19660, -0.5f},
    };
    for (const Case& c : cases) {
        // With a dead zone of 0.2, 19660 is about 0.6 of the range and gives (0.6 - 0.2) / (1 -
        // 0.2) = 0.5. The tolerance covers raw values being whole numbers.
        EXPECT_NEAR(InputTranslator::filterAxis(c.raw, 0.2f), c.want, 1e-3) << c.raw;
    }
}

TEST_F(InputTest, ControllersPluggedInAndOutAreOpenedClosedAndReported) {
    // Returns a device index, which is needed again to detach. Events carry the instance id
    // instead, so the two must not be mixed up.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    auto added = drain();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].kind, InputKind::ControllerAdded);
    EXPECT_EQ(translator_.controllerCount(), 1);
    // Plugging in is not using it.
    EXPECT_EQ(translator_.lastDevice(), InputDevice::None);

    auto id = static_cast<SDL_JoystickID>(added[0].id);
    // SDL finds a joystick by instance id only while it is open, so a result here shows that the
    // translator opened the controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr);
    // Virtual inputs are only stored at this point. The events appear when the drain below polls
    // SDL and it updates its joysticks.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, -32768), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED), 0);
    auto used = drain();
    bool sawAxis = false, sawButton = false;
    // Other events may come along as long as they belong to this controller, so the loop looks for
    // the two expected ones rather than counting.
    for (const InputEvent& e : used) {
        EXPECT_EQ(e.id, id);
        sawAxis |= e.kind == InputKind::ControllerAxis && e.name == "righty" && e.value == -1;
        sawButton |= e.kind == InputKind::ControllerButtonDown && e.name == "b";
    }
    EXPECT_TRUE(sawAxis);
    EXPECT_TRUE(sawButton);
    EXPECT_EQ(translator_.lastDevice(), InputDevice::Controller);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    auto removed = drain();
    ASSERT_FALSE(removed.empty());
    // Events that return the held inputs to rest may come before the removal, so only the last one
    // is checked.
    EXPECT_EQ(removed.back().kind, InputKind::ControllerRemoved);
    EXPECT_EQ(removed.back().id, id);
    EXPECT_EQ(translator_.controllerCount(), 0);
}

} // namespace
} // namespace gs::render
