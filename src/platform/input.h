#pragma once
// Player input of a world: one pointer (mouse or first touch), keys by code, named virtual
// buttons, and the frame's Controls made of them. The window feeds it from its events,
// scenarios and tests feed it directly; behaviours read it. "Down" and "up" are edges: they
// hold from the feed until the end of the frame that sees them, then clear; "held" lasts until
// the release.
//
// Virtual buttons are pressed directly (on-screen controls, the gamepad) or through keys
// mapped to them: "Jump" <- Space and "Fire1" <- Left Ctrl by default.
//
// Controls from the devices, kept current as they are fed (reading them is a plain read):
//   move     W A S D / arrows, one per axis (x right, y forward)
//   steer    A / Left -1 (winning over D / Right), D / Right 1
//   throttle W / Up; brake S / Down
//   look     the gamepad's right stick plus a drag of the screen (setDragLook), each axis
//            clamped to -1 .. 1
//   jump "Jump", fire "Fire1", sprint Left Shift or "Sprint",
//   powers   1 .. 4 or "Power1" .. "Power4".
// A scenario, a bot or a replay sets the controls whole instead; they win over the devices
// for one frame or until released.

#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/math.h"
#include "platform/world.h"

#include <bitset>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gs {

// How long controls set by Input::setControls win over the devices.
enum class ControlsHold { ThisFrame, UntilReleased };

class Input final : public WorldSystem {
public:
    Input();
    static Input& of(World& world) { return world.ensureSystem<Input>(); }

    // Pointer, in screen pixels from the bottom left.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointer_; }

    bool getKeyDown(Key key) const { return keys_.down.test(index(key)); }
    bool getKey(Key key) const { return keys_.held.test(index(key)); }
    bool getKeyUp(Key key) const { return keys_.up.test(index(key)); }

    bool getButtonDown(std::string_view button) const;
    bool getButton(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    // The controls of this frame: set ones while they win, else the devices'.
    const Controls& controls() const { return set_ ? *set_ : devices_; }
    // The devices' controls, whether or not set ones win.
    const Controls& deviceControls() const { return devices_; }
    bool controlsSet() const { return set_.has_value(); }
    // What a recording keeps of the devices besides the pointer and keys.
    const std::set<std::string, std::less<>>& heldButtons() const { return buttons_.held; }
    const std::set<std::string, std::less<>>& downButtons() const { return buttons_.down; }
    Vec2 gamepadLook() const { return look_; }
    Vec2 dragLook() const { return dragLook_; }
    ControlsHold controlsHold() const { return hold_; }

    // Feeding.
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position) { pointer_ = position; }
    void releasePointer();
    void pressKey(Key key);
    void releaseKey(Key key);
    void pressButton(std::string_view button);
    void releaseButton(std::string_view button);
    // Makes `key` press `button` as well.
    void mapKey(Key key, std::string button);
    void setGamepadLook(Vec2 look);
    // The look of a drag on the screen (the window's right-half or right-button drag).
    void setDragLook(Vec2 look);
    // Controls that win over the devices, taken as given (edges included); a later call
    // replaces them.
    void setControls(const Controls& controls, ControlsHold hold = ControlsHold::ThisFrame);
    void releaseControls() { set_.reset(); }

    // Edges end with the frame, and so do controls set for this frame.
    void endOfFrame() override;

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    struct KeySwitches {
        std::bitset<kKeyCount> held, down, up;
    };
    struct Switches {
        std::set<std::string, std::less<>> held, down, up;
        void press(std::string_view name);
        void release(std::string_view name);
        void endFrame() {
            down.clear();
            up.clear();
        }
    };
    bool anyMapped(std::string_view button, const std::bitset<kKeyCount>& keys) const;
    ControlButton button(std::string_view name) const;
    ControlButton key(Key key) const;
    void refresh();

    Vec2 pointer_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    KeySwitches keys_;
    Switches buttons_;
    std::vector<std::pair<Key, std::string>> keyToButton_;
    Vec2 look_;
    Vec2 dragLook_;
    Controls devices_;
    std::optional<Controls> set_;
    ControlsHold hold_ = ControlsHold::ThisFrame;
};

} // namespace gs
