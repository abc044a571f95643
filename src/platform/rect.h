#pragma once
// Screen rectangles in pixels. Which corner is the origin depends on the user: retained UI
// measures from the bottom left with y up (as pointer positions do), the immediate-mode GUI
// from the top left with y down.

#include "platform/math.h"

namespace gs {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(Rect, Rect) = default;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included.
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

} // namespace gs
