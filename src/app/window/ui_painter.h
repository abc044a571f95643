#pragma once
// The 2D part of a frame from the world: every switched-on canvas in its sorting order (then
// in hierarchy order), each element drawn depth first, parents under children. An image is
// its sprite (or plain colour) tinted by its colour, cut to its fill amount from the left;
// a sprite named in the slice table is drawn as a 9-slice panel (corners kept, edges and middle
// stretched, a fill cutting its width); a button's image looks pressed while the pointer holds
// it (darker and shrunk to 0.92 about its centre) and greyed while it cannot be pressed; an
// on-screen stick shows its knob (sprite S + "_knob" when the stick shows sprite S and that
// sprite exists) where its direction points; a text is set with
// the label cache, wrapped to its rectangle's width (and shrunk to fit its height if it asks
// for that) and placed in it by its alignment, centred vertically. The immediate-mode GUI calls of
// the last GUI pass are drawn over every canvas.

#include "app/window/ui_metrics.h"
#include "app/window/ui_slices.h"
#include "render/draw_list.h"
#include "render/image.h"

#include <string_view>
#include <vector>

namespace gs::render {
class LabelCache;
struct LabelBox;
} // namespace gs::render

namespace gs {

class GameObject;
class TextureCache;
class World;

// One UI element as the last paint drew it: its rectangle in window pixels and whether a finger
// can work it (a pressable button or an on-screen stick). Transient: the object may go.
struct DrawnElement {
    const GameObject* object = nullptr;
    render::PixelRect rect;
    bool interactive = false;
};

class UiPainter {
public:
    // Without a label cache, texts are left out.
    UiPainter(TextureCache& textures, render::LabelCache* labels)
        : textures_(textures), labels_(labels) {}

    void setSlices(SliceTable slices) { slices_ = std::move(slices); }

    // Appends the world's UI to `out`; with `drawn`, also every element drawn, in order.
    void paint(World& world, const UiMetrics& metrics, render::UiList& out,
               std::vector<DrawnElement>* drawn = nullptr);

    // A text label with its top-left corner at (x, y) window pixels, in `colour`.
    void label(std::string_view text, float pixelSize, render::Pixel colour, float x, float y,
               render::UiList& out);
    // A text label set for `box`, with its top-left corner at (0, 0).
    void label(std::string_view text, float pixelSize, render::Pixel colour,
               const render::LabelBox& box, render::UiList& out);

private:
    TextureCache& textures_;
    render::LabelCache* labels_;
    SliceTable slices_;
};

} // namespace gs
