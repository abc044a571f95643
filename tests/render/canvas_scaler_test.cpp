/*
 * Checks the path from window size to pixels: a scale from the reference size, then anchored
 * rectangles placed with that scale, then content aligned inside a pixel box. Expected values are
 * worked out by hand for several window shapes.
 */
#include "render/canvas_scaler.h"

#include <cmath>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

TEST(RenderCanvasScaler, ScaleBlendsWidthAndHeightMatchLogarithmically) {
    struct Case {
        float match;
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {0, 1280, 720, 1},
        {0, 2560, 720, 2},
        {1, 2560, 720, 1},
        {1, 1280, 1440, 2},
        {0.5f, 2560, 720, std::sqrt(2.0f)}, // between 2 and 1
        {0.5f, 640, 1440, 1},               // 0.5 by width, 2 by height: geometric mean
        {3, 1280, 1440, 2},                 // out-of-range match is clamped
    };
    for (const Case& c : cases) {
        CanvasScaler s{1280, 720, c.match};
        EXPECT_NEAR(s.scale(c.w, c.h), c.scale, 1e-5) << c.match << " " << c.w << "x" << c.h;
    }
    // A zero width has no usable logarithm, so the scale falls back to 1.
    EXPECT_EQ((CanvasScaler{1280, 720, 0}.scale(0, 720)), 1); // minimised window
}

TEST(RenderCanvasScaler, AnchoredRectsFollowTheirCornerAcrossWindowSizes) {
    CanvasScaler scaler{800, 600, 0};
    // 100x50 units, pinned by its top-right corner 10 units in from the window's top-right.
    AnchoredRect topRight{{1, 1}, {1, 1}, {-10, -10}, {100, 50}};
    AnchoredRect centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
    AnchoredRect bottomLeft{{0, 0}, {0, 0}, {20, 30}, {40, 40}};
    struct Case {
        AnchoredRect rect;
        int w, h;
        PixelRect want;
    };
    // Anchored offsets count upwards from the bottom, pixel rectangles downwards from the top:
    // bottomLeft gives y = 600 - 30 - 40 = 530. Offsets scale with sizes: topRight at scale 2
    // gives x = 1600 - 20 - 200 = 1380.
    const Case cases[] = {
        {topRight, 800, 600, {690, 10, 100, 50}},
        {topRight, 1600, 600, {1380, 20, 200, 100}}, // scale 2 (width match)
        {centre, 800, 600, {300, 250, 200, 100}},
        {centre, 400, 900, {150, 425, 100, 50}}, // scale 0.5
        {bottomLeft, 800, 600, {20, 530, 40, 40}},
    };
    for (const Case& c : cases) {
        PixelRect got = place(c.rect, scaler, c.w, c.h);
        EXPECT_NEAR(got.x, c.want.x, 1e-3);
        EXPECT_NEAR(got.y, c.want.y, 1e-3);
        EXPECT_NEAR(got.w, c.want.w, 1e-3);
        EXPECT_NEAR(got.h, c.want.h, 1e-3);
    }
}

TEST(RenderCanvasScaler, AlignPlacesContentOnWholePixels) {
    PixelRect box{10, 20, 101, 40};
    EXPECT_EQ(align(box, 50, 20, 0, 0), (PixelRect{10, 20, 50, 20}));
    EXPECT_EQ(align(box, 50, 20, 0.5f, 0.5f), (PixelRect{36, 30, 50, 20})); // 35.5 rounds up
    // Full alignment uses all the spare room: 10 + (101 - 50) = 61 and 20 + (40 - 20) = 40.
    EXPECT_EQ(align(box, 50, 20, 1, 1), (PixelRect{61, 40, 50, 20}));
}

} // namespace
} // namespace gs::render
