#pragma once
// The place of a UI element inside its parent element (or its canvas, which covers the
// screen): an anchor point in the parent (0..1 on each axis), an offset from it in pixels,
// a size in pixels and a pivot (0..1 inside the element). Pixels measure from the bottom
// left with y up, as pointer positions do.

#include "platform/describe.h"
#include "platform/rect.h"

namespace gs {

class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // The element's rectangle on the screen, through its parent elements up to the canvas
    // (or the object without a parent element), which stands for the whole screen.
    Rect screenRect() const;

    static void describe(Describe<RectTransform>& d) {
        using C = RectTransform;
        d.fields<&C::anchor, &C::anchoredPosition, &C::sizeDelta, &C::pivot>();
    }
};

} // namespace gs
