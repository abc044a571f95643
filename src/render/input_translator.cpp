/*
 * Converts one SDL event at a time into the game's own input events, in pixel coordinates.
 * translate picks the fields by event type and passes the result to emit, which notes the device
 * and appends to the caller's list. Between calls it keeps the open controllers and the last
 * filtered value of each axis, which lets it drop repeated readings. setSizes should run before
 * the first pointer event and after each resize, since positions are scaled by what it stored.
 */
#include "render/input_translator.h"

#include <algorithm>
#include <cmath>

namespace gs::render {

std::optional<Key> InputTranslator::keyOf(SDL_Keycode sym) {
    // Maps a run of SDL codes onto a run of Key values by distance: SDLK_c is 2 past SDLK_a and
    // becomes Key::A + 2. This needs Key to list its letters, digits and function keys
    // consecutively in the same order.
    auto offset = [](SDL_Keycode from, SDL_Keycode first, Key key) {
        return static_cast<Key>(static_cast<int>(key) + static_cast<int>(from - first));
    };
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(sym, SDLK_a, Key::A);
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(sym, SDLK_0, Key::Num0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(sym, SDLK_F1, Key::F1);
    switch (sym) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

InputTranslator::InputTranslator(InputOptions options) : options_(options) {}

// The sizes are raised to at least 1, so a window of zero size cannot cause a division by zero. An
// 800 wide window with 1600 pixels gives scaleX_ 2, so a mouse at x 100 is reported at 200, and a
// finger at 0.5 at 800.
void InputTranslator::setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
    pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
    scaleX_ = pixelWidth_ / static_cast<float>(std::max(windowWidth, 1));
    scaleY_ = pixelHeight_ / static_cast<float>(std::max(windowHeight, 1));
}

float InputTranslator::filterAxis(int raw, float deadZone) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    float magnitude = std::fabs(v);
    // This also covers a dead zone of 1 or more, where the division below would have a zero or
    // negative divisor.
    if (magnitude <= deadZone) return 0.0f;
    // With a dead zone of 0.2, a raw value of 16384 is about 0.5 and becomes (0.5 - 0.2) / 0.8 =
    // 0.375.
    float scaled = (magnitude - deadZone) / (1.0f - deadZone);
    return std::copysign(std::min(scaled, 1.0f), v);
}

// Reads the kind before the event is moved into the list, so the caller must have set it by then.
void InputTranslator::emit(std::vector<InputEvent>& out, InputEvent e) {
    if (e.kind != InputKind::ControllerAdded && e.kind != InputKind::ControllerRemoved) {
        lastDevice_ = deviceOf(e.kind);
    }
    out.push_back(std::move(e));
}

// True means the event type was recognised, not that something was appended: emulated, repeated
// and unknown-controller events return true and leave `out` as it was.
bool InputTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as emulated mouse events; the finger events already carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID) return true;
        e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        e.id = event.button.button;
        e.x = static_cast<float>(event.button.x) * scaleX_;
        e.y = static_cast<float>(event.button.y) * scaleY_;
        emit(out, std::move(e));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        e.kind = InputKind::MouseMove;
        e.x = static_cast<float>(event.motion.x) * scaleX_;
        e.y = static_cast<float>(event.motion.y) * scaleY_;
        e.dx = static_cast<float>(event.motion.xrel) * scaleX_;
        e.dy = static_cast<float>(event.motion.yrel) * scaleY_;
        emit(out, std::move(e));
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        e.kind = InputKind::MouseWheel;
        // Wheel steps are not distances on screen, so they are not scaled to pixels.
        e.dx = event.wheel.preciseX;
        e.dy = event.wheel.preciseY;
        // SDL marks reversed scrolling with this flag, and negating brings both modes to the same
        // sign.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            e.dx = -e.dx;
            e.dy = -e.dy;
        }
        emit(out, std::move(e));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // Touches emulated from the mouse; the mouse events already carry them.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
        e.kind = event.type == SDL_FINGERDOWN ? InputKind::FingerDown
                 : event.type == SDL_FINGERUP ? InputKind::FingerUp
                                              : InputKind::FingerMove;
        e.id = event.tfinger.fingerId;
        // SDL gives finger positions and motion as fractions of the window, so they are multiplied
        // by the pixel size rather than by the window scale.
        e.x = event.tfinger.x * pixelWidth_;
        e.y = event.tfinger.y * pixelHeight_;
        e.dx = event.tfinger.dx * pixelWidth_;
        e.dy = event.tfinger.dy * pixelHeight_;
        e.value = event.tfinger.pressure;
        emit(out, std::move(e));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.kind = event.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        e.id = event.key.keysym.sym;
        // SDL may reuse this string on its next call; assigning it to the std::string makes a
        // copy.
        e.name = SDL_GetKeyName(event.key.keysym.sym);
        // A key without a game code still produces an event, with `key` empty and the name and SDL
        // code filled in.
        e.key = keyOf(event.key.keysym.sym);
        e.repeat = event.key.repeat != 0;
        emit(out, std::move(e));
        return true;
    case SDL_CONTROLLERDEVICEADDED: {
        // In an added event `which` is a device index, while removal, axis and button events carry
        // the instance id. The controllers are therefore stored under the id read from the opened
        // device.
        SDL_GameController* opened = SDL_GameControllerOpen(event.cdevice.which);
        if (!opened) return true;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
        // SDL reports a controller present at start-up as added too; open it only once.
        if (controllers_.contains(id)) {
            // SDL counts opens per device, so this close just undoes the extra open and the stored
            // handle stays usable.
            SDL_GameControllerClose(opened);
            return true;
        }
        controllers_.emplace(id, opened);
        e.kind = InputKind::ControllerAdded;
        e.id = id;
        const char* name = SDL_GameControllerName(opened);
        e.name = name ? name : "";
        emit(out, std::move(e));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_JoystickID id = event.cdevice.which;
        // Erasing the entry closes the controller through CloseController. An id that was never
        // stored produces no event.
        if (controllers_.erase(id) == 0) return true;
        std::erase_if(axes_, [&](const auto& entry) { return entry.first.first == id; });
        e.kind = InputKind::ControllerRemoved;
        e.id = id;
        emit(out, std::move(e));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        float value = filterAxis(event.caxis.value, options_.deadZone);
        auto key = std::make_pair(event.caxis.which, static_cast<int>(event.caxis.axis));
        // An axis not seen before starts at 0, so a first reading inside the dead zone produces
        // nothing. When a stick returns from 0.375 to rest, one event with value 0 goes out and
        // further rest readings are dropped.
        auto it = axes_.try_emplace(key, 0.0f).first;
        if (it->second == value) return true;
        it->second = value;
        e.kind = InputKind::ControllerAxis;
        e.id = event.caxis.which;
        const char* name = SDL_GameControllerGetStringForAxis(
            static_cast<SDL_GameControllerAxis>(event.caxis.axis));
        e.name = name ? name : "";
        e.value = value;
        emit(out, std::move(e));
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        e.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? InputKind::ControllerButtonDown
                                                        : InputKind::ControllerButtonUp;
        e.id = event.cbutton.which;
        const char* name = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(event.cbutton.button));
        // SDL returns null for a button it has no name for, and a std::string must not be built
        // from null.
        e.name = name ? name : "";
        emit(out, std::move(e));
        return true;
    }
    default:
        return false;
    }
}

} // namespace gs::render
