#pragma once
// Window input into the world's Input:
// - the left mouse button or the first finger is the pointer, in the world's screen units;
// - keys by their codes (keys without one are dropped); auto-repeats add nothing;
// - a gamepad's south button presses "Jump", its west button and right trigger "Fire1",
//   start and back press "Escape", the d-pad and the left stick press the arrow keys, and the
//   sticks steer the on-screen sticks tagged "JoyStick1" (left) and "JoyStick2" (right); the
//   right stick is also the controls' look;
// - a drag turns the camera (the controls' look, beside the right stick): a finger, or the left
//   mouse button, that went down on the right half of the screen, or the right mouse button
//   anywhere. It works as a stick floating where the drag began: its travel from there over
//   kLookReach screen units is the look, each axis clamped to -1 .. 1, nothing within
//   kLookDeadZone (so a tap on a button turns nothing). A finger may drag while another
//   finger is the pointer.
// The device used last decides which control prompts the game shows.

#include "app/window/ui_metrics.h"
#include "platform/keys.h"
#include "render/input_event.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gs {

class Input;
class World;

enum class PromptDevice { Touch, KeyboardMouse, Gamepad };

std::string_view toString(PromptDevice device);

class InputBridge {
public:
    static constexpr float kLookReach = 120, kLookDeadZone = 12;

    void feed(const render::InputEvent& event, const UiMetrics& metrics, Input& input);
    // Hands the gamepad sticks to the on-screen sticks: while a stick is off centre, and
    // once when it comes back, so a touch on the screen stick works whenever the pad rests.
    void applySticks(World& world);
    // Lets go of everything held (the window lost the focus, and releases would be missed).
    void releaseAll(Input& input);

    PromptDevice lastDevice() const { return lastDevice_; }
    // A gamepad stick: 0 left, 1 right; x right, y up.
    Vec2 stick(int index) const { return sticks_[index == 0 ? 0 : 1].value; }

private:
    // Who holds a key down: the keyboard, the d-pad and the stick may hold the same one.
    enum Holder : std::uint8_t { Keyboard = 1, Pad = 2, Stick = 4 };
    void hold(Input& input, Key key, Holder holder, bool down);
    void holdButton(Input& input, const std::string& button, Holder holder, bool down);
    void axis(const render::InputEvent& event, Input& input);
    void stickKeys(Input& input);
    // The camera drag: started by a finger (its id) or a mouse button, ended by the same.
    void startLook(Vec2 at, std::optional<std::int64_t> finger, std::int64_t mouseButton);
    void moveLook(Vec2 at, Input& input) const;
    void endLook(Input& input);

    struct StickState {
        Vec2 value;
        bool dirty = false;
    };
    PromptDevice lastDevice_ = PromptDevice::KeyboardMouse;
    std::array<std::uint8_t, kKeyCount> keys_{};
    std::map<std::string, std::uint8_t, std::less<>> buttons_;
    StickState sticks_[2];
    std::optional<std::int64_t> finger_; // the finger that is the pointer
    bool mouseHeld_ = false;
    struct LookDrag {
        bool active = false;
        std::optional<std::int64_t> finger; // none: the mouse button below
        std::int64_t mouseButton = 0;
        Vec2 start;
    } look_;
};

} // namespace gs
