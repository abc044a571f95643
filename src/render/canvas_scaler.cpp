/*
 * Turns canvas rectangles into window pixels: place takes the pixels per unit from the scaler,
 * positions the rectangle with y up and flips the result, while align fits content into a finished
 * box.
 */
#include "render/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace gs::render {

float CanvasScaler::scale(int width, int height) const {
    if (width <= 0 || height <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.0f;
    float byWidth = std::log2(static_cast<float>(width) / referenceWidth);
    float byHeight = std::log2(static_cast<float>(height) / referenceHeight);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: a 2560x720 window against 1280x720 has logs 1
    // and 0, so a match of 0.5 scales by about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

PixelRect place(const AnchoredRect& rect, const CanvasScaler& scaler, int width, int height) {
    float s = scaler.scale(width, height);
    float w = rect.size.x * s, h = rect.size.y * s;
    // Pivot point in y-up window pixels, then the rectangle's bottom-left corner.
    float px = rect.anchor.x * static_cast<float>(width) + rect.offset.x * s;
    float py = rect.anchor.y * static_cast<float>(height) + rect.offset.y * s;
    float left = px - rect.pivot.x * w;
    float bottom = py - rect.pivot.y * h;
    // The top edge is bottom + h measured from below: height 720, bottom 100 and h 50 give y 570.
    return {left, static_cast<float>(height) - (bottom + h), w, h};
}

PixelRect align(const PixelRect& box, float contentWidth, float contentHeight, float horizontal,
                float vertical) {
    float x = box.x + (box.w - contentWidth) * horizontal;
    float y = box.y + (box.h - contentHeight) * vertical;
    return {std::round(x), std::round(y), contentWidth, contentHeight};
}

} // namespace gs::render
