#include "platform/input.h"

namespace gs {

Input::Input() {
    mapKey("Space", "Jump");
    mapKey("Left Ctrl", "Fire1");
}

void Input::Switches::press(std::string_view name) {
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

bool Input::anyMapped(std::string_view button,
                      const std::set<std::string, std::less<>>& keys) const {
    for (const auto& [key, mapped] : keyToButton_)
        if (mapped == button && keys.contains(key)) return true;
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
    if (pointerHeld_) return;
    pointerHeld_ = true;
    pointerDown_ = true;
}

void Input::releasePointer() {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    pointerUp_ = true;
}

void Input::mapKey(std::string key, std::string button) {
    keyToButton_.emplace_back(std::move(key), std::move(button));
}

void Input::endOfFrame() {
    pointerDown_ = pointerUp_ = false;
    keys_.endFrame();
    buttons_.endFrame();
}

} // namespace gs
