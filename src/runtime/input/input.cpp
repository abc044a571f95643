/*
 * Collects key, button, pointer and look feeds as held states with down and up edges, and turns
 * them into one Controls value. Key, button and look feeds end in refresh(), which rebuilds
 * devices_ from the raw state; pointer feeds skip it because refresh() reads nothing of the
 * pointer. Controls given through setControls stay apart in set_. The edges last until
 * endOfFrame() clears them, so it has to run after the frame's readers.
 */
#include "platform/input.h"

#include <algorithm>

namespace gs {

namespace {
ControlButton either(ControlButton a, ControlButton b) {
    return {a.held || b.held, a.pressed || b.pressed, a.released || b.released};
}
} // namespace

Input::Input() {
    mapKey(Key::Space, "Jump");
    mapKey(Key::LeftCtrl, "Fire1");
}

void Input::Switches::press(std::string_view name) {
    // A repeated press of a held name must not raise a second down edge.
    if (held.contains(name)) return;
    held.emplace(name);
    down.emplace(name);
}

void Input::Switches::release(std::string_view name) {
    auto it = held.find(name);
    if (it == held.end()) return;
    held.erase(it);
    up.emplace(name);
}

bool Input::anyMapped(std::string_view button, const std::bitset<kKeyCount>& keys) const {
    // Several keys may map to one button, so the search goes on until one of them is set.
    for (const auto& [key, mapped] : keyToButton_)
        if (mapped == button && keys.test(index(key))) return true;
    return false;
}

bool Input::getButtonDown(std::string_view button) const {
    return buttons_.down.contains(button) || anyMapped(button, keys_.down);
}
bool Input::getButton(std::string_view button) const {
    return buttons_.held.contains(button) || anyMapped(button, keys_.held);
}
bool Input::getButtonUp(std::string_view button) const {
    return buttons_.up.contains(button) || anyMapped(button, keys_.up);
}

void Input::pressPointer(Vec2 position) {
    pointer_ = position;
    // While held, a further press only moves the pointer; the down edge belongs to the first one.
    if (pointerHeld_) return;
    pointerHeld_ = true;
    pointerDown_ = true;
}

void Input::releasePointer() {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    pointerUp_ = true;
}

void Input::pressKey(Key key) {
    // Key::Count is no real key, and a key already held is ignored so that key repeat makes no new
    // edge.
    if (key == Key::Count || getKey(key)) return;
    keys_.held.set(index(key));
    keys_.down.set(index(key));
    refresh();
}

void Input::releaseKey(Key key) {
    if (key == Key::Count || !getKey(key)) return;
    keys_.held.reset(index(key));
    keys_.up.set(index(key));
    refresh();
}

void Input::pressButton(std::string_view button) {
    buttons_.press(button);
    refresh();
}

void Input::releaseButton(std::string_view button) {
    buttons_.release(button);
    refresh();
}

void Input::mapKey(Key key, std::string button) {
    // Mappings add up: an earlier one for the same key or button stays in force.
    keyToButton_.emplace_back(key, std::move(button));
    refresh();
}

void Input::setGamepadLook(Vec2 look) {
    look_ = look;
    refresh();
}

void Input::setDragLook(Vec2 look) {
    dragLook_ = look;
    refresh();
}

void Input::setControls(const Controls& controls, ControlsHold hold) {
    set_ = controls;
    hold_ = hold;
}

ControlButton Input::button(std::string_view name) const {
    return {getButton(name), getButtonDown(name), getButtonUp(name)};
}

ControlButton Input::key(Key k) const {
    return {getKey(k), getKeyDown(k), getKeyUp(k)};
}

// Rebuilt on every feed, so controllers read a plain value however often they look.
void Input::refresh() {
    auto held = [&](Key a, Key b) { return getKey(a) || getKey(b); };
    bool right = held(Key::D, Key::Right), left = held(Key::A, Key::Left);
    bool forward = held(Key::W, Key::Up), back = held(Key::S, Key::Down);
    Controls& c = devices_;
    // Opposite keys cancel here (1 - 1 = 0), while steer below lets left win when both are held.
    c.move = {(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
              (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f)};
    // Both look sources add up before the clamp: 0.75 and 0.5 give 1, not 1.25.
    c.look = {std::clamp(look_.x + dragLook_.x, -1.0f, 1.0f),
              std::clamp(look_.y + dragLook_.y, -1.0f, 1.0f)};
    c.steer = left ? -1.0f : right ? 1.0f : 0.0f;
    c.throttle = forward ? 1.0f : 0.0f;
    c.brake = back ? 1.0f : 0.0f;
    c.jump = button("Jump");
    c.fire = button("Fire1");
    c.sprint = either(key(Key::LeftShift), button("Sprint"));
    // Index 0 pairs Key::Num1 with "Power1", so the digit keys must have consecutive codes.
    for (std::size_t i = 0; i < kPowerButtons; ++i)
        c.powers[i] = either(key(static_cast<Key>(index(Key::Num1) + i)),
                             button("Power" + std::to_string(i + 1)));
}

void Input::endOfFrame() {
    pointerDown_ = pointerUp_ = false;
    keys_.down.reset();
    keys_.up.reset();
    buttons_.endFrame();
    // Has to follow the clearing above, or devices_ would carry this frame's edges into the next.
    refresh();
    if (set_ && hold_ == ControlsHold::ThisFrame) {
        set_.reset();
    } else if (set_) {
        Controls held = *set_;
        held.edgesFrom(*set_); // what is held stays held; its edges are over
        set_ = held;
    }
}

} // namespace gs
