/*
 * Turns a world's UI components into a flat list of quads in window pixels, where the order of
 * appending is the stacking order. Each paint makes one CanvasPass, which finds out once which
 * button the pointer holds and then walks every canvas from canvasesToDraw, drawing an element's
 * image, its stick knob, its text and then its children. Layout rectangles stay in canvas units
 * until UiMetrics converts them. Text goes through the painter's own label functions, and
 * immediate-mode calls are appended last so that they cover the canvases.
 */
#include "app/window/ui_painter.h"

#include "app/window/texture_cache.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/describe.h"
#include "platform/gui.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "render/label_cache.h"

#include <algorithm>
#include <cmath>

namespace gs {
namespace {

// Tints of a button's image, as buttons usually look: darker while held, greyed and faded
// while it cannot be pressed. A held button also shrinks to kPressedScale about its centre.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.5f};
constexpr float kPressedScale = 0.92f;
// The knob of an on-screen stick: this share of the stick's size, half see-through when plain.
constexpr float kKnobShare = 0.4f;
// Used only while the knob has no sprite; drawKnob replaces it with opaque white when one is
// found.
constexpr render::Rgba kKnobColour{1, 1, 1, 0.6f};
// A stick showing sprite S draws its knob with sprite S + kKnobSuffix when there is one.
constexpr const char* kKnobSuffix = "_knob";
// In canvas units: paint multiplies it by the metrics' scale, so at 1.5 pixels per unit the text
// is set at 30 pixels.
constexpr int kGuiFontSize = 20;
// A text shrunk to fit its rectangle is set no smaller than this share of its size.
constexpr float kSmallestFitShare = 0.6f;

// Multiplies alpha too, so a tint can fade as well as darken: an opaque image under kDisabledTint
// ends at alpha 0.5.
Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Channels are clamped before scaling because a value above 1 would not fit a byte. Rounding is to
// nearest, so 0.5 becomes 128.
render::Pixel toPixel(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

struct CanvasEntry {
    const GameObject* root;
    int sortingOrder;
};

// A canvas inside a switched-off canvas shows nothing.
bool insideSwitchedOffCanvas(const GameObject& o) {
    // Starts at the parent, so the object's own canvas is not tested here. One switched-off canvas
    // at any height above is enough.
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (const auto* canvas = p->getComponent<Canvas>(); canvas && !canvas->enabled())
            return true;
    return false;
}

// Switched-on canvases by sorting order, then in hierarchy order; a canvas inside another is
// drawn as its own.
std::vector<CanvasEntry> canvasesToDraw(World& world) {
    std::vector<CanvasEntry> out;
    for (const Canvas* canvas : world.componentsOf<Canvas>()) {
        const GameObject& o = canvas->gameObject();
        // An object with two canvases gets a single entry, for the one getComponent returns;
        // otherwise its whole subtree would be drawn twice.
        if (o.getComponent<Canvas>() != canvas || insideSwitchedOffCanvas(o)) continue;
        out.push_back({&o, canvas->sortingOrder});
    }
    // std::sort does not keep equal entries in place, so the hierarchy has to decide ties. Orders
    // 0, 5, 0 come out as the two zeros in hierarchy order, then 5.
    std::sort(out.begin(), out.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return precedesInHierarchy(*a.root, *b.root);
    });
    return out;
}

// What a UI element is made of, found in one look over its components by their exact types
// (a dynamic_cast per part would cost more than drawing it). The first of each kind counts.
struct Parts {
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    const Joystick* stick = nullptr;
};

// The exact types of the parts, looked up once per paint.
struct PartTypes {
    const ComponentType* canvas = &componentType<Canvas>();
    const ComponentType* rect = &componentType<RectTransform>();
    const ComponentType* image = &componentType<Image>();
    const ComponentType* text = &componentType<Text>();
    const ComponentType* button = &componentType<Button>();
    const ComponentType* stick = &componentType<Joystick>();
};

// The cast is unchecked and relies on the type comparison before it. `wanted` must describe the
// same T as `slot`; the compiler cannot catch a mixed-up pair, since every descriptor has the same
// C++ type.
template <class T>
void take(const Component& c, const ComponentType* type, const ComponentType* wanted,
          const T*& slot) {
    if (!slot && type == wanted) slot = static_cast<const T*>(&c);
}

// Kinds the object lacks stay null, so callers test each part before using it.
Parts partsOf(const GameObject& o, const PartTypes& types) {
    Parts p;
    for (const auto& owned : o.components()) {
        const Component& c = *owned;
        const ComponentType* type = &c.type();
        take(c, type, types.canvas, p.canvas);
        take(c, type, types.rect, p.rect);
        take(c, type, types.image, p.image);
        take(c, type, types.text, p.text);
        take(c, type, types.button, p.button);
        take(c, type, types.stick, p.stick);
    }
    return p;
}

// The state of one paint, shared by the recursion over elements. It keeps references to the
// metrics, slice table and output list, so it must not outlive the call that made it.
class CanvasPass {
public:
    CanvasPass(UiPainter& painter, TextureCache& textures, const SliceTable& slices,
               const UiMetrics& m, World& world, render::UiList& out,
               std::vector<DrawnElement>* drawn)
        : painter_(painter), textures_(textures), slices_(slices), m_(m), out_(out), drawn_(drawn) {
        const Input* input = world.system<Input>();
        const UiSystem* ui = world.system<UiSystem>();
        // If either system is missing or nothing is held, held_ stays null and no button looks
        // pressed.
        if (input && ui && input->pointerHeld()) held_ = ui->buttonAt(input->pointerPosition());
    }

    // An inactive object hides its whole subtree, while one without a RectTransform only draws
    // nothing itself and its children are still visited. isRoot lets a canvas through in its own
    // turn; met as a descendant it is skipped, or it would be drawn twice.
    void element(const GameObject& o, bool isRoot) {
        if (!o.activeInHierarchy()) return;
        Parts parts = partsOf(o, types_);
        if (!isRoot && parts.canvas) return; // drawn in its own turn
        if (parts.rect) {
            Rect screen = parts.rect->screenRect();
            bool image = parts.image && parts.image->enabled();
            bool text = parts.text && parts.text->enabled() && !parts.text->text.empty();
            if (image) drawImage(parts, *parts.image, screen);
            if (text) drawText(*parts.text, screen);
            if (drawn_ && (image || text)) record(o, parts, screen);
        }
        for (const GameObject* child : o.children())
            element(*child, false);
    }

private:
    // Records the full layout rectangle, not the shrunk or fill-cut one, so an element's recorded
    // area does not change while it is pressed.
    void record(const GameObject& o, const Parts& parts, const Rect& screen) {
        bool interactive =
            (parts.button && parts.button->enabled() && parts.button->interactable) ||
            (parts.stick && parts.stick->enabled());
        drawn_->push_back({&o, m_.toPixels(screen), interactive});
    }

    void drawImage(const Parts& parts, const Image& image, const Rect& screen) {
        Color colour = image.color;
        render::PixelRect rect = m_.toPixels(screen);
        // A switched-off button component leaves the image's look alone. Interactability is tested
        // before the hold, so a button that cannot be pressed looks greyed even under the pointer.
        if (const auto* button = parts.button; button && button->enabled()) {
            if (!button->interactable) {
                colour = colour * kDisabledTint;
            } else if (button == held_) {
                colour = colour * kPressedTint;
                rect = shrunk(rect, kPressedScale);
            }
        }
        float fill = image.fillAmount();
        // An empty fill leaves before the sprite lookup and also leaves out a stick's knob.
        if (fill <= 0) return;
        render::UiRect r;
        r.rect = rect;
        r.colour = {colour.r, colour.g, colour.b, colour.a};
        auto region = textures_.sprite(image.sprite);
        // Without a region the quad keeps its default texture and shows as plain colour.
        if (region) {
            r.texture = region->texture;
            r.u0 = region->u0;
            r.v0 = region->v0;
            r.u1 = region->u1;
            r.v1 = region->v1;
        }
        auto slice = slices_.find(image.sprite.name);
        // The slice table describes content sprites by name, so a run-time picture is drawn plain
        // even if its name is listed.
        if (region && !image.sprite.picture && slice != slices_.end()) {
            // A panel's fill narrows the rectangle but leaves the texture range whole, so both
            // rounded ends survive at partial fill.
            r.rect.w *= fill;
            drawSliced(r, slice->second);
        } else {
            // Rectangle and texture range are cut by the same share, so the picture is cropped and
            // not squeezed: width 200 at fill 0.25 with u from 0 to 1 becomes width 50 with u from
            // 0 to 0.25.
            if (fill < 1) {
                r.rect.w *= fill;
                r.u1 = r.u0 + (r.u1 - r.u0) * fill;
            }
            out_.add(r);
        }
        // The knob is placed from the uncut layout rectangle, so neither fill nor press shrinking
        // moves it.
        if (const auto* stick = parts.stick; stick && stick->enabled())
            drawKnob(*stick, screen, image.sprite);
    }

    // Half of the lost size goes to each side: 100 wide at x 10 with scale 0.92 becomes 92 wide at
    // x 14.
    static render::PixelRect shrunk(const render::PixelRect& r, float scale) {
        float w = r.w * scale, h = r.h * scale;
        return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }

    // Nine quads: the corners at the border's size (less when the rectangle is too small for
    // two borders), the edges stretched along one axis, the middle along both.
    void drawSliced(const render::UiRect& whole, const Slice& slice) {
        // A border of 24 at 1.5 pixels per unit gives 36-pixel corners. In a rectangle 60 wide
        // they are held to 30 each, which leaves no middle column.
        float border = slice.border * m_.scale();
        float bx = std::min(border, whole.rect.w / 2), by = std::min(border, whole.rect.h / 2);
        // The texture cut is a share of the region, 24 / 64 = 0.375 for a 64-pixel sprite, and is
        // not reduced with bx and by: a squeezed corner still shows its whole border. The slice's
        // width and height must not be zero.
        float du = (whole.u1 - whole.u0) * slice.border / slice.width;
        float dv = (whole.v1 - whole.v0) * slice.border / slice.height;
        const float xs[4] = {whole.rect.x, whole.rect.x + bx, whole.rect.x + whole.rect.w - bx,
                             whole.rect.x + whole.rect.w};
        const float ys[4] = {whole.rect.y, whole.rect.y + by, whole.rect.y + whole.rect.h - by,
                             whole.rect.y + whole.rect.h};
        const float us[4] = {whole.u0, whole.u0 + du, whole.u1 - du, whole.u1};
        const float vs[4] = {whole.v0, whole.v0 + dv, whole.v1 - dv, whole.v1};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                render::UiRect q = whole;
                q.rect = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                // Drops the empty middle or edge quads left when the borders meet, or when the
                // border is 0.
                if (q.rect.w <= 0 || q.rect.h <= 0) continue;
                q.u0 = us[col];
                q.u1 = us[col + 1];
                q.v0 = vs[row];
                q.v1 = vs[row + 1];
                out_.add(q);
            }
        }
    }

    // Works in canvas units with y up, then converts, so the direction needs no flipping. In a 200
    // by 200 stick the knob is 80 across, and a direction of (1, 0) puts its centre 100 to the
    // right, on the stick's edge.
    void drawKnob(const Joystick& stick, const Rect& screen, const SpriteRef& base) {
        Vec2 d = stick.direction();
        float radius = std::min(screen.width, screen.height) / 2;
        float size = std::min(screen.width, screen.height) * kKnobShare;
        Vec2 centre = screen.center() + d * radius;
        Rect knob{centre.x - size / 2, centre.y - size / 2, size, size};
        render::UiRect r{m_.toPixels(knob), kKnobColour, {}};
        // The knob's sprite name is derived from the stick's own, so a stick with no name or with
        // a run-time picture keeps the plain knob.
        bool skinned = !base.name.empty() && !base.picture;
        if (auto region = skinned ? textures_.sprite(SpriteRef{base.name + kKnobSuffix, nullptr})
                                  : std::nullopt) {
            r.colour = {1, 1, 1, 1};
            r.texture = region->texture;
            r.u0 = region->u0;
            r.v0 = region->v0;
            r.u1 = region->u1;
            r.v1 = region->v1;
        }
        out_.add(r);
    }

    void drawText(const Text& text, const Rect& screen) {
        if (text.text.empty()) return;
        render::PixelRect box = m_.toPixels(screen);
        float pixelSize = static_cast<float>(text.fontSize) * m_.scale();
        render::LabelBox fit;
        // Truncated, so the wrapping width never exceeds the rectangle.
        fit.width = static_cast<int>(box.w);
        // A height of 0 leaves the text's height unlimited, so only a text that asks for best fit
        // is shrunk.
        fit.height = text.bestFit ? static_cast<int>(box.h) : 0;
        // Rounded up so the limit never falls below the share: font size 16 at scale 1.5 is 24
        // pixels, and 14.4 becomes 15.
        fit.smallestSize = static_cast<int>(std::ceil(pixelSize * kSmallestFitShare));
        // `across` places the finished label within the rectangle, while fit.align lines up the
        // rows inside the label; the two must agree. Any alignment other than 1 or 2 is centred.
        float across = 0.5f;
        if (text.alignment == 1) {
            fit.align = render::TextAlign::Left;
            across = 0;
        } else if (text.alignment == 2) {
            fit.align = render::TextAlign::Right;
            across = 1;
        } else {
            fit.align = render::TextAlign::Centre;
        }
        // The label's size is known only once it is set, so it goes into a list of its own at (0,
        // 0) and is moved into place before being appended.
        render::UiList one;
        painter_.label(text.text, pixelSize, toPixel(text.color), fit, one);
        for (render::UiRect& r : one.rects) {
            render::PixelRect at = render::align(box, r.rect.w, r.rect.h, across, 0.5f);
            r.rect.x = at.x;
            r.rect.y = at.y;
            out_.add(r);
        }
    }

    UiPainter& painter_;
    TextureCache& textures_;
    const SliceTable& slices_;
    const UiMetrics& m_;
    render::UiList& out_;
    std::vector<DrawnElement>* drawn_;
    const Button* held_ = nullptr;
    PartTypes types_;
};

} // namespace

// Appends nothing when there is no label cache, no text or no resulting texture. The size is
// rounded to whole pixels and is at least 1.
void UiPainter::label(std::string_view text, float pixelSize, render::Pixel colour, float x,
                      float y, render::UiList& out) {
    if (!labels_ || text.empty()) return;
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    render::Label l = labels_->get(text, size, colour);
    if (!l.texture) return;
    // Whole-pixel corners keep the label's texels on the window's pixel grid.
    out.add(render::LabelCache::rectFor(l, std::round(x), std::round(y)));
}

// The caller has to move the quad to its place, as CanvasPass::drawText does.
void UiPainter::label(std::string_view text, float pixelSize, render::Pixel colour,
                      const render::LabelBox& box, render::UiList& out) {
    if (!labels_ || text.empty()) return;
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    render::Label l = labels_->get(text, size, colour, box);
    if (!l.texture) return;
    out.add(render::LabelCache::rectFor(l, 0, 0));
}

void UiPainter::paint(World& world, const UiMetrics& metrics, render::UiList& out,
                      std::vector<DrawnElement>* drawn) {
    // The record starts afresh with each paint, while `out` keeps what the caller had already put
    // in it.
    if (drawn) drawn->clear();
    CanvasPass pass(*this, textures_, slices_, metrics, world, out, drawn);
    for (const CanvasEntry& c : canvasesToDraw(world))
        pass.element(*c.root, true);

    // GUI rectangles already measure from the top left, so they go through guiToPixels, without
    // the vertical flip. A text call uses only its rectangle's corner: it is neither wrapped nor
    // aligned.
    if (const Gui* gui = world.system<Gui>()) {
        for (const GuiCall& call : gui->calls()) {
            render::PixelRect rect = metrics.guiToPixels(call.rect);
            if (call.kind == GuiCall::Kind::Texture) {
                auto region = textures_.sprite(call.texture);
                if (!region) continue; // nothing to show, as with an empty texture
                out.add({rect,
                         {1, 1, 1, 1},
                         region->texture,
                         region->u0,
                         region->v0,
                         region->u1,
                         region->v1});
            } else {
                label(call.text, static_cast<float>(kGuiFontSize) * metrics.scale(),
                      {255, 255, 255, 255}, rect.x, rect.y, out);
            }
        }
    }
}

} // namespace gs
