#pragma once
// Maps UI canvas units to window pixels the way phone games scale their UI: the canvas is
// designed at a reference resolution, and one canvas unit becomes `scale` pixels, where the
// scale blends (logarithmically) between fitting the width and fitting the height.
//
// Canvas space is y up: anchor (0, 0) is the bottom-left corner of the window, (1, 1) the
// top-right. Pixel space (the result) is y down from the top-left, as UiRect takes it.

#include "render/draw_list.h"

namespace gs::render {

struct CanvasScaler {
    float referenceWidth = 1280, referenceHeight = 720;
    float matchWidthOrHeight = 0; // 0 follows the width, 1 the height, between blends

    // Pixels per canvas unit for a window of `width` x `height` pixels.
    float scale(int width, int height) const;
};

// A rectangle placed relative to the window: `anchor` is a point of the window (0..1 on each
// axis), `pivot` the point of the rectangle (0..1) that sits at anchor + offset; `offset` and
// `size` are in canvas units.
struct AnchoredRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
};

PixelRect place(const AnchoredRect& rect, const CanvasScaler& scaler, int width, int height);

// Where a `contentWidth` x `contentHeight` block (a label) sits inside `box` for horizontal and
// vertical alignments of 0 (left/top), 0.5 (centre) and 1 (right/bottom), rounded to whole
// pixels so text is sampled texel for texel.
PixelRect align(const PixelRect& box, float contentWidth, float contentHeight, float horizontal,
                float vertical);

} // namespace gs::render
