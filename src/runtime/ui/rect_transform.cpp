/*
 * Works out an element's screen rectangle from its parent's, climbing recursively until a canvas
 * or the top makes the whole screen the parent.
 */
#include "platform/rect_transform.h"

#include "platform/application.h"
#include "platform/canvas.h"

namespace gs {

GS_COMPONENT(RectTransform);

Rect RectTransform::screenRect() const {
    Rect parentRect{0, 0, static_cast<float>(app().screenWidth()),
                    static_cast<float>(app().screenHeight())};
    // The nearest element above, unless a canvas (which covers the screen) comes first.
    if (!gameObject().getComponent<Canvas>())
        for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
            if (o->getComponent<Canvas>()) break;
            if (const auto* p = o->getComponent<RectTransform>()) {
                parentRect = p->screenRect();
                break;
            }
        }
    // With a parent at x 0 and 800 wide, anchor.x 0.5 and anchoredPosition.x 10 put the pivot at
    // 410; a width of 100 with pivot.x 0.5 then starts at 360.
    Vec2 pivotPoint = Vec2{parentRect.x + anchor.x * parentRect.width,
                           parentRect.y + anchor.y * parentRect.height} +
                      anchoredPosition;
    return {pivotPoint.x - pivot.x * sizeDelta.x, pivotPoint.y - pivot.y * sizeDelta.y, sizeDelta.x,
            sizeDelta.y};
}

} // namespace gs
