/*
 * Turns a pointer drag that starts inside the component's rectangle into a direction of length 1
 * at most. Update() follows the touch until the pointer is let go, even outside the rectangle, and
 * direction() reads as zero while the image is hidden.
 */
#include "platform/joystick.h"

#include "platform/image.h"
#include "platform/input.h"
#include "platform/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(Joystick);

namespace {
Vec2 clampLength(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Shorter vectors pass unchanged; (3, 4) has length 5 and becomes (0.6, 0.8).
    return length > 1 ? v * (1 / length) : v;
}
} // namespace

bool Joystick::imageShown() const {
    const auto* image = getComponent<Image>();
    return !image || image->isActiveAndEnabled();
}

Vec2 Joystick::direction() const {
    return imageShown() ? direction_ : Vec2{};
}

void Joystick::setDirection(Vec2 direction) {
    direction_ = clampLength(direction);
}

void Joystick::Update() {
    const Input& in = Input::of(world());
    const auto* rt = getComponent<RectTransform>();
    if (!imageShown() || !rt) {
        // Only a direction that came from a touch is cleared; one given through setDirection
        // stays.
        if (touching_) direction_ = {};
        touching_ = false;
        return;
    }
    Rect r = rt->screenRect();
    if (in.pointerDown() && r.contains(in.pointerPosition())) touching_ = true;
    if (!touching_) return;
    if (in.pointerHeld()) {
        // Half the shorter side means full deflection, 50 for a 200 by 100 rectangle; the floor of
        // 1 prevents a division by zero.
        float radius = std::max(1.0f, std::min(r.width, r.height) / 2);
        setDirection((in.pointerPosition() - r.center()) * (1 / radius));
    } else {
        touching_ = false;
        direction_ = {};
    }
}

void Joystick::OnDisable() {
    touching_ = false;
}

} // namespace gs
