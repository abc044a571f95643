#pragma once
// How the world's screen maps onto the window. The world sees a screen measured in canvas
// units: the window's pixels divided by the canvas scaler's scale, so UI laid out for the
// reference resolution keeps its proportions at any window size, and anchored elements stay
// at their edges. Retained UI and pointer positions measure from the bottom left with y up,
// the immediate-mode GUI from the top left; window pixels from the top left.

#include "platform/math.h"
#include "platform/rect.h"
#include "render/canvas_scaler.h"
#include "render/draw_list.h"

namespace gs {

struct UiMetrics {
    int pixelWidth = 1, pixelHeight = 1; // the window's drawable size
    int width = 1, height = 1;           // the world's screen, in canvas units
    float scaleX = 1, scaleY = 1;        // pixels per canvas unit (equal but for rounding)

    static UiMetrics forWindow(int pixelWidth, int pixelHeight, const render::CanvasScaler& scaler);

    // Pixels per canvas unit, for sizes that are not rectangles (font sizes).
    float scale() const { return scaleY; }
    // A retained-UI rectangle (bottom-left origin) in window pixels.
    render::PixelRect toPixels(const Rect& screen) const;
    // An immediate-mode GUI rectangle (top-left origin) in window pixels.
    render::PixelRect guiToPixels(const Rect& gui) const;
    // A window pixel position as a point of the world's screen.
    Vec2 toScreen(float pixelX, float pixelY) const;
};

} // namespace gs
