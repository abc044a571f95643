/*
 * Turns window events into calls on the world's Input. feed() first notes which device was used,
 * then routes the event to the pointer, the camera drag, or a key, button or stick. Keys and named
 * buttons each keep a mask of who holds them, and Input hears only the first press and the last
 * release. Stick values are stored as axis events arrive and reach the on-screen sticks when
 * applySticks() runs. releaseAll() empties the masks and ends the pointer and the drag.
 */
#include "app/window/input_bridge.h"

#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gs {
namespace {

using render::InputKind;

// The left stick presses an arrow key past this much of its travel, and lets go under the
// lower mark, so a stick held near the threshold does not flicker.
constexpr float kStickPress = 0.5f, kStickRelease = 0.35f;
// Between the two marks a trigger keeps its state: at 0.4 "Fire1" stays down on the way back from
// a full pull, and stays up on the way in from rest.
constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.35f;

std::optional<Key> padKey(std::string_view button) {
    if (button == "dpup") return Key::Up;
    if (button == "dpdown") return Key::Down;
    if (button == "dpleft") return Key::Left;
    if (button == "dpright") return Key::Right;
    if (button == "start" || button == "back") return Key::Escape;
    return std::nullopt;
}

bool onRightHalf(Vec2 at, const UiMetrics& m) {
    return at.x >= static_cast<float>(m.width) * 0.5f;
}

// One axis of the camera drag: nothing within the dead zone, full at the reach.
float lookAxis(float travel) {
    // The dead zone is subtracted before scaling, so the look grows from 0 at its edge instead of
    // jumping. A travel of 66 gives (66 - 12) / (120 - 12) = 0.5, and -66 gives -0.5.
    float beyond = std::fabs(travel) - InputBridge::kLookDeadZone;
    if (beyond <= 0) return 0;
    float v = std::min(beyond / (InputBridge::kLookReach - InputBridge::kLookDeadZone), 1.0f);
    return travel < 0 ? -v : v;
}

std::string_view padButton(std::string_view button) {
    if (button == "a") return "Jump";
    if (button == "x") return "Fire1";
    return {};
}

} // namespace

std::string_view toString(PromptDevice device) {
    switch (device) {
    case PromptDevice::Touch:
        return "touch";
    case PromptDevice::KeyboardMouse:
        return "keyboard and mouse";
    case PromptDevice::Gamepad:
        return "gamepad";
    }
    return "";
}

// Sends a press when the mask leaves 0 and a release when it returns to 0. With Up held by the
// keyboard (1) and then the stick (4), the mask goes 1, 5, 4, 0 as they let go in that order, and
// Input hears one press and one release. `holder` may combine several bits to drop them at once.
void InputBridge::hold(Input& input, Key key, Holder holder, bool down) {
    std::uint8_t& mask = keys_[static_cast<std::size_t>(key)];
    std::uint8_t before = mask;
    mask = down ? mask | holder : mask & ~holder;
    if (!before && mask) input.pressKey(key);
    if (before && !mask) input.releaseKey(key);
}

// Same rule as hold(), by name. A released button keeps its entry with mask 0, so the loops over
// buttons_ can call this while they iterate.
void InputBridge::holdButton(Input& input, const std::string& button, Holder holder, bool down) {
    std::uint8_t& mask = buttons_[button];
    std::uint8_t before = mask;
    mask = down ? mask | holder : mask & ~holder;
    if (!before && mask) input.pressButton(button);
    if (before && !mask) input.releaseButton(button);
}

void InputBridge::feed(const render::InputEvent& e, const UiMetrics& m, Input& input) {
    switch (render::deviceOf(e.kind)) {
    case render::InputDevice::Mouse:
    case render::InputDevice::Keyboard:
        lastDevice_ = PromptDevice::KeyboardMouse;
        break;
    case render::InputDevice::Touch:
        lastDevice_ = PromptDevice::Touch;
        break;
    case render::InputDevice::Controller:
        // Plugging a pad in or out is not using it, so the prompts stay as they are.
        if (e.kind != InputKind::ControllerAdded && e.kind != InputKind::ControllerRemoved)
            lastDevice_ = PromptDevice::Gamepad;
        break;
    case render::InputDevice::None:
        break;
    }

    switch (e.kind) {
    case InputKind::MouseDown: {
        Vec2 at = m.toScreen(e.x, e.y);
        // The drag is tried before the pointer's early return, because button 3 never becomes the
        // pointer and would leave there. One left press on the right half can be both pointer and
        // drag.
        if (!look_.active && (e.id == 3 || (e.id == 1 && !finger_ && onRightHalf(at, m))))
            startLook(at, std::nullopt, e.id);
        // Mouse and finger exclude each other as the pointer. A press ignored here leaves
        // mouseHeld_ false, so its MouseUp releases nothing.
        if (e.id != 1 || finger_) return;
        mouseHeld_ = true;
        input.pressPointer(at);
        return;
    }
    case InputKind::MouseMove:
        if (look_.active && !look_.finger) moveLook(m.toScreen(e.x, e.y), input);
        if (!finger_) input.movePointer(m.toScreen(e.x, e.y));
        return;
    case InputKind::MouseUp:
        if (look_.active && !look_.finger && look_.mouseButton == e.id) endLook(input);
        if (e.id != 1 || !mouseHeld_) return;
        mouseHeld_ = false;
        // The pointer moves first, so the release happens where the button came up.
        input.movePointer(m.toScreen(e.x, e.y));
        input.releasePointer();
        return;
    case InputKind::FingerDown: {
        Vec2 at = m.toScreen(e.x, e.y);
        if (!look_.active && onRightHalf(at, m)) startLook(at, e.id, 0);
        if (finger_ || mouseHeld_) return;
        finger_ = e.id;
        input.pressPointer(at);
        return;
    }
    case InputKind::FingerMove:
        // An empty look_.finger equals no id, so a drag started by the mouse ignores fingers.
        if (look_.active && look_.finger == e.id) moveLook(m.toScreen(e.x, e.y), input);
        if (finger_ == e.id) input.movePointer(m.toScreen(e.x, e.y));
        return;
    case InputKind::FingerUp:
        if (look_.active && look_.finger == e.id) endLook(input);
        if (finger_ != e.id) return;
        finger_.reset();
        input.movePointer(m.toScreen(e.x, e.y));
        input.releasePointer();
        return;
    case InputKind::KeyDown:
        if (!e.repeat && e.key) hold(input, *e.key, Keyboard, true);
        return;
    case InputKind::KeyUp:
        if (e.key) hold(input, *e.key, Keyboard, false);
        return;
    case InputKind::ControllerButtonDown:
    case InputKind::ControllerButtonUp: {
        bool down = e.kind == InputKind::ControllerButtonDown;
        if (auto key = padKey(e.name)) hold(input, *key, Pad, down);
        if (auto button = padButton(e.name); !button.empty())
            holdButton(input, std::string(button), Pad, down);
        return;
    }
    case InputKind::ControllerAxis:
        axis(e, input);
        return;
    case InputKind::ControllerRemoved:
        // The pad is gone: what it held is let go, and the screen sticks return.
        for (std::size_t k = 0; k < kKeyCount; ++k)
            if (keys_[k] & (Pad | Stick)) hold(input, Key(k), Holder(Pad | Stick), false);
        for (auto& [name, mask] : buttons_)
            if (mask & (Pad | Stick)) holdButton(input, name, Holder(Pad | Stick), false);
        for (StickState& s : sticks_) {
            // Marking an off-centre stick dirty lets the next applySticks() send the zero that
            // recentres the on-screen stick.
            s.dirty = s.dirty || s.value.x != 0 || s.value.y != 0;
            s.value = {};
        }
        input.setGamepadLook({});
        return;
    default:
        return;
    }
}

void InputBridge::axis(const render::InputEvent& e, Input& input) {
    // SDL's stick axes grow downwards; the world's grow upwards.
    auto set = [&](int stick, bool x, float value) {
        // An unchanged value leaves dirty alone, and a change on either axis marks the whole
        // stick.
        StickState& s = sticks_[stick];
        float& v = x ? s.value.x : s.value.y;
        if (v != value) s.dirty = true;
        v = value;
    };
    if (e.name == "leftx") {
        set(0, true, e.value);
    } else if (e.name == "lefty") {
        set(0, false, -e.value);
    } else if (e.name == "rightx") {
        set(1, true, e.value);
        // The right stick returns before stickKeys(), so it presses no arrow keys. Input gets both
        // axes, the other one at its last known value.
        input.setGamepadLook(sticks_[1].value);
        return;
    } else if (e.name == "righty") {
        set(1, false, -e.value);
        input.setGamepadLook(sticks_[1].value);
        return;
    } else if (e.name == "righttrigger") {
        // The trigger holds "Fire1" under the Stick bit and the pad's button under Pad, so letting
        // go of one keeps the button down while the other holds it.
        std::uint8_t mask = buttons_["Fire1"];
        if (e.value >= kTriggerPress && !(mask & Stick)) holdButton(input, "Fire1", Stick, true);
        if (e.value < kTriggerRelease && (mask & Stick)) holdButton(input, "Fire1", Stick, false);
        return;
    } else {
        return;
    }
    stickKeys(input);
}

// Each direction is judged alone, so a diagonal such as (0.6, 0.6) holds Right and Up together.
// Only the Stick bit is read, so a key held by the keyboard still gets the stick as a second
// holder.
void InputBridge::stickKeys(Input& input) {
    Vec2 v = sticks_[0].value;
    auto key = [&](Key k, float along) {
        bool held = (keys_[static_cast<std::size_t>(k)] & Stick) != 0;
        if (!held && along >= kStickPress) hold(input, k, Stick, true);
        if (held && along < kStickRelease) hold(input, k, Stick, false);
    };
    key(Key::Right, v.x);
    key(Key::Left, -v.x);
    key(Key::Up, v.y);
    key(Key::Down, -v.y);
}

void InputBridge::startLook(Vec2 at, std::optional<std::int64_t> finger, std::int64_t mouseButton) {
    look_ = {true, finger, mouseButton, at};
}

void InputBridge::moveLook(Vec2 at, Input& input) const {
    // Travel is measured from the start of the drag, not from the last event, so coming back to
    // the start gives a zero look.
    input.setDragLook({lookAxis(at.x - look_.start.x), lookAxis(at.y - look_.start.y)});
}

void InputBridge::endLook(Input& input) {
    look_ = {};
    input.setDragLook({});
}

void InputBridge::applySticks(World& world) {
    const char* tags[2] = {"JoyStick1", "JoyStick2"};
    for (int i = 0; i < 2; ++i) {
        StickState& s = sticks_[i];
        bool offCentre = s.value.x != 0 || s.value.y != 0;
        if (!offCentre && !s.dirty) continue;
        GameObject* o = world.findWithTag(tags[i]);
        auto* stick = o ? o->getComponent<Joystick>() : nullptr;
        if (!stick) continue; // kept dirty: a stick shown later still hears of the release
        stick->setDirection(s.value);
        s.dirty = false;
    }
}

void InputBridge::releaseAll(Input& input) {
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (keys_[k]) hold(input, Key(k), Holder(Keyboard | Pad | Stick), false);
    for (auto& [name, mask] : buttons_)
        if (mask) holdButton(input, name, Holder(Keyboard | Pad | Stick), false);
    input.setGamepadLook({});
    endLook(input);
    // At most one of the two is set, so a single release is enough.
    if (mouseHeld_ || finger_) input.releasePointer();
    mouseHeld_ = false;
    finger_.reset();
}

} // namespace gs
