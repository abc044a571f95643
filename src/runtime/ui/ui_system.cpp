#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/layout_group.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"

namespace gs {

namespace {
struct Hit {
    Button* button = nullptr;
    int sortingOrder = 0;
};

// Depth first in drawing order: a later hit of the same or a higher sorting order is on top.
void collectHits(GameObject& o, Vec2 point, int sortingOrder, Hit& best) {
    if (!o.activeInHierarchy()) return;
    if (auto* canvas = o.getComponent<Canvas>()) {
        if (!canvas->enabled()) return; // a switched-off canvas shows nothing
        sortingOrder = canvas->sortingOrder;
    }
    auto* button = o.getComponent<Button>();
    auto* rt = o.getComponent<RectTransform>();
    if (button && rt && button->interactable && button->isActiveAndEnabled() &&
        rt->screenRect().contains(point) && (!best.button || sortingOrder >= best.sortingOrder))
        best = {button, sortingOrder};
    for (GameObject* child : o.children())
        collectHits(*child, point, sortingOrder, best);
}
} // namespace

Button* UiSystem::buttonAt(Vec2 screenPoint) const {
    Hit best;
    for (GameObject* root : world_.roots())
        collectHits(*root, screenPoint, 0, best);
    return best.button;
}

GameObject& UiSystem::copyInto(const GameObject& original, GameObject& container) {
    GameObject& copy = world_.instantiate(original, original.transform().position(),
                                          original.transform().rotation(), &container);
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    if (auto* layout = container.getComponent<LayoutGroup>()) layout->layout();
    return copy;
}

GameObject* UiSystem::copyInto(const Template& original, GameObject& container) {
    if (!original.root) return nullptr;
    return &copyInto(*original.root, container);
}

void UiSystem::input() {
    const Input* in = world_.system<Input>();
    if (!in) return;
    if (in->pointerDown()) pressed_ = buttonAt(in->pointerPosition());
    if (in->pointerUp()) {
        Button* released = buttonAt(in->pointerPosition());
        Button* pressed = pressed_.get();
        pressed_.reset();
        if (pressed && pressed == released) pressed->tap();
    }
}

} // namespace gs
