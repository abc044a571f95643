/*
 * Turns a held pointer over the on-screen buttons into throttle, brake and steering. Update writes
 * the values while the pointer is held and clears them through OnDisable when it lifts.
 */
#include "platform/vehicle_input.h"

#include "platform/input.h"
#include "platform/rect_transform.h"

namespace gs {

GS_COMPONENT(VehicleInputCanvas);

namespace {
bool pointerOn(const Ref<GameObject>& button, Vec2 point) {
    GameObject* o = button.get();
    // A button that is missing, hidden or without a RectTransform counts as not pressed.
    if (!o || !o->activeInHierarchy()) return false;
    const auto* rt = o->getComponent<RectTransform>();
    return rt && rt->screenRect().contains(point);
}
} // namespace

void VehicleInputCanvas::Update() {
    const Input& in = Input::of(world());
    if (in.pointerHeld()) {
        Vec2 p = in.pointerPosition();
        bool gas = pointerOn(gasButton, p), stop = pointerOn(brakeButton, p);
        bool left = pointerOn(leftButton, p), right = pointerOn(rightButton, p);
        // touching_ keeps a hold going after it slides off the buttons, so the values drop to
        // zero. A hold that has not reached a button yet changes nothing.
        if (gas || stop || left || right || touching_) {
            touching_ = true;
            throttle = gas ? 1.0f : 0.0f;
            brake = stop ? 1.0f : 0.0f;
            steering = right ? 1.0f : left ? -1.0f : 0.0f;
        }
    } else if (touching_) {
        OnDisable();
    }
}

void VehicleInputCanvas::OnDisable() {
    // Without a touch in progress the values are left alone.
    if (!touching_) return;
    touching_ = false;
    throttle = brake = steering = 0;
}

} // namespace gs
