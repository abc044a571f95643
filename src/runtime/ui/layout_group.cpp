#include "platform/layout_group.h"

#include "platform/rect_transform.h"

namespace gs {

GS_COMPONENT(LayoutGroup);

void LayoutGroup::layout() {
    float offset = padding;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        // Children hang from the container's start corner: left for a row, top for a column.
        if (horizontal) {
            rt->anchor = {0, 0.5f};
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {offset, 0};
            offset += rt->sizeDelta.x + spacing;
        } else {
            rt->anchor = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -offset};
            offset += rt->sizeDelta.y + spacing;
        }
    }
}

} // namespace gs
