/*
 * Finds the button drawn on top at a screen point, and turns a press and a release on the same
 * button into a tap. The pressed button is kept in pressed_ between calls of input, since the
 * release usually comes in a later frame. It also copies objects into containers and lays the
 * container out again.
 */
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/describe.h"
#include "platform/input.h"
#include "platform/layout_group.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"

#include <optional>

namespace gs {

namespace {
// The sorting order a button is drawn in (its nearest canvas'), or nothing when a canvas
// above it is switched off.
std::optional<int> drawnSortingOrder(const GameObject& o) {
    std::optional<int> order;
    for (const GameObject* at = &o; at; at = at->parent()) {
        const auto* canvas = at->getComponent<Canvas>();
        if (!canvas) continue;
        // The climb goes on past the nearest canvas because an outer one that is off hides the
        // button too.
        if (!canvas->enabled()) return std::nullopt;
        // Only the first canvas met sets the order: a canvas of order 5 inside one of order 2
        // gives 5.
        if (!order) order = canvas->sortingOrder;
    }
    return order.value_or(0);
}
} // namespace

// Of the buttons under the point, the one drawn on top: the highest sorting order, and among
// equals the one drawn last.
Button* UiSystem::buttonAt(Vec2 screenPoint) const {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* button : world_.componentsOf<Button>()) {
        if (!button->interactable) continue;
        const GameObject& o = button->gameObject();
        const auto* rt = o.getComponent<RectTransform>();
        if (!rt || !rt->screenRect().contains(screenPoint)) continue;
        std::optional<int> order = drawnSortingOrder(o);
        if (!order) continue;
        bool onTop = !best || *order > bestOrder ||
                     (*order == bestOrder && precedesInHierarchy(best->gameObject(), o));
        if (onTop) {
            best = button;
            bestOrder = *order;
        }
    }
    return best;
}

GameObject& UiSystem::copyInto(const GameObject& original, GameObject& container) {
    GameObject& copy = world_.instantiate(original, original.transform().position(),
                                          original.transform().rotation(), &container);
    // The copy was placed by world pose; taking over the local pose puts it in the container as
    // the original sits in its own parent. The layout must come after, as it may move the copy.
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
        // Cleared before tap, which runs callbacks, so that no old press is left behind whatever
        // they do.
        pressed_.reset();
        if (pressed && pressed == released) pressed->tap();
    }
}

} // namespace gs
