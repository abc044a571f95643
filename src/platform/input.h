#pragma once
// Player input of a world: one pointer (mouse or first touch), keys by name and named
// virtual buttons. The window feeds it from its events, scenarios and tests feed it directly;
// behaviours read it. "Down" and "up" are edges: they hold from the feed until the end of the
// frame that sees them, then clear; "held" lasts until the release.
//
// Keys go by the window's key names, compared exactly: "A" .. "Z", "0" .. "9", "Space",
// "Return", "Escape", "Left Ctrl", "Up", "Down", "Left", "Right". Virtual buttons are pressed
// directly (on-screen controls) or through keys mapped to them: "Jump" <- "Space" and
// "Fire1" <- "Left Ctrl" by default.

#include "platform/math.h"
#include "platform/world.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gs {

class Input final : public WorldSystem {
public:
    Input();
    static Input& of(World& world) { return world.ensureSystem<Input>(); }

    // Pointer, in screen pixels from the bottom left.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointer_; }

    bool getKeyDown(std::string_view key) const { return keys_.down.contains(key); }
    bool getKey(std::string_view key) const { return keys_.held.contains(key); }
    bool getKeyUp(std::string_view key) const { return keys_.up.contains(key); }

    bool getButtonDown(std::string_view button) const;
    bool getButton(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;

    // Feeding.
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position) { pointer_ = position; }
    void releasePointer();
    void pressKey(std::string_view key) { keys_.press(key); }
    void releaseKey(std::string_view key) { keys_.release(key); }
    void pressButton(std::string_view button) { buttons_.press(button); }
    void releaseButton(std::string_view button) { buttons_.release(button); }
    // Makes `key` press `button` as well.
    void mapKey(std::string key, std::string button);

    // Edges end with the frame.
    void endOfFrame() override;

private:
    struct Switches {
        std::set<std::string, std::less<>> held, down, up;
        void press(std::string_view name);
        void release(std::string_view name);
        void endFrame() {
            down.clear();
            up.clear();
        }
    };
    bool anyMapped(std::string_view button, const std::set<std::string, std::less<>>& keys) const;

    Vec2 pointer_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Switches keys_, buttons_;
    std::vector<std::pair<std::string, std::string>> keyToButton_;
};

} // namespace gs
