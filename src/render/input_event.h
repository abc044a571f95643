#pragma once
// Plain input events, free of SDL types: what the window's event pump hands to the game's
// input layer each frame. Keys come with the game's key code.

#include "platform/keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gs::render {

enum class InputDevice : std::uint8_t { None, Mouse, Touch, Keyboard, Controller };

enum class InputKind : std::uint8_t {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    ControllerAdded,
    ControllerRemoved,
    ControllerAxis,
    ControllerButtonDown,
    ControllerButtonUp,
};

std::string_view toString(InputKind kind);
InputDevice deviceOf(InputKind kind);

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    // Mouse button (1 left, 2 middle, 3 right), finger id, or controller instance id.
    std::int64_t id = 0;
    // Position in window pixels, origin top-left (mouse and finger events).
    float x = 0, y = 0;
    // Motion in pixels (moves), or wheel steps (MouseWheel).
    float dx = 0, dy = 0;
    // Axis position in -1..1 (triggers 0..1) after the dead zone; finger pressure.
    float value = 0;
    // Key name ("Space", "A", "Left"), controller axis or button name ("leftx", "a"), or the
    // controller's product name (ControllerAdded).
    std::string name;
    std::optional<Key> key; // the key's code (KeyDown, KeyUp); none for keys the game lacks
    bool repeat = false;    // key auto-repeat
};

} // namespace gs::render
