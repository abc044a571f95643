/*
 * Classifies input event kinds through two plain switches, one giving a kind's name as text and
 * the other the device it comes from. InputTranslator uses the device to remember what was last
 * used.
 */
#include "render/input_event.h"

namespace gs::render {

// The views point at string literals, so they stay valid for the whole run.
std::string_view toString(InputKind kind) {
    switch (kind) {
    case InputKind::MouseDown:
        return "MouseDown";
    case InputKind::MouseUp:
        return "MouseUp";
    case InputKind::MouseMove:
        return "MouseMove";
    case InputKind::MouseWheel:
        return "MouseWheel";
    case InputKind::FingerDown:
        return "FingerDown";
    case InputKind::FingerMove:
        return "FingerMove";
    case InputKind::FingerUp:
        return "FingerUp";
    case InputKind::KeyDown:
        return "KeyDown";
    case InputKind::KeyUp:
        return "KeyUp";
    case InputKind::ControllerAdded:
        return "ControllerAdded";
    case InputKind::ControllerRemoved:
        return "ControllerRemoved";
    case InputKind::ControllerAxis:
        return "ControllerAxis";
    case InputKind::ControllerButtonDown:
        return "ControllerButtonDown";
    case InputKind::ControllerButtonUp:
        return "ControllerButtonUp";
    }
    // Reached just for a value outside the enumerators. With no default case, a compiler that
    // warns about switches can report a newly added kind.
    return "?";
}

// Controllers being added or removed count as Controller here; InputTranslator::emit is what keeps
// them from changing the last device.
InputDevice deviceOf(InputKind kind) {
    switch (kind) {
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::MouseMove:
    case InputKind::MouseWheel:
        return InputDevice::Mouse;
    case InputKind::FingerDown:
    case InputKind::FingerMove:
    case InputKind::FingerUp:
        return InputDevice::Touch;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        return InputDevice::Keyboard;
    case InputKind::ControllerAdded:
    case InputKind::ControllerRemoved:
    case InputKind::ControllerAxis:
    case InputKind::ControllerButtonDown:
    case InputKind::ControllerButtonUp:
        return InputDevice::Controller;
    }
    return InputDevice::None;
}

} // namespace gs::render
