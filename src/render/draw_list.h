#pragma once
// What one frame shows: the 3D items with their camera, light and sky, and the UI rectangles
// drawn on top. Plain data rebuilt (or kept) by the caller every frame; the renderer keeps none
// of it.

#include "platform/math.h"
#include "render/colour.h"
#include "render/mesh.h"
#include "render/texture_id.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gs::render {

// A mesh uploaded with Renderer::addMesh; the empty id means "the item's built-in shape".
struct MeshId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

struct DrawItem {
    DrawItem() = default;
    DrawItem(Shape s, const Mat4& w, Rgba c, TextureId t = {})
        : shape(s), world(w), colour(c), texture(t) {}

    Shape shape = Shape::Box;
    Mat4 world;
    Rgba colour;
    TextureId texture;        // optional; multiplies the colour
    MeshId mesh;              // optional; drawn instead of the shape
    bool translucent = false; // the mesh has see-through vertices: blended like alpha < 1
};

// A soft round particle facing the camera: `size` metres across, blended over what is
// behind (or added to it, for things that glow).
struct Billboard {
    Vec3 position;
    float size = 1;
    Rgba colour;
    bool additive = false;
};

// Items with equal mesh (or shape), colour and texture are drawn together, in one draw call;
// billboards go after every item.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<Billboard> billboards;
    void clear() {
        items.clear();
        billboards.clear();
    }
    void add(const DrawItem& item) { items.push_back(item); }
};

struct Camera {
    Vec3 position;
    Quat rotation; // identity looks along +Z with +Y up
    float fovYDegrees = 60;
    float nearPlane = 0.3f;
    float farPlane = 1000;

    // A camera at `eye` turned to face `target`; `up` must not be parallel to the view.
    static Camera lookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
    Mat4 view() const;
    Mat4 projection(float aspect) const;
};

// One directional light (the sun) shading every pixel, plus ambient light from the sky
// above and the ground below: a surface facing up gets `ambient`, one facing down
// `groundAmbient` (the same as `ambient` when unset), in between a blend.
struct DirectionalLight {
    Vec3 direction{0.3f, -1, 0.5f}; // the way the light travels
    Rgba colour{1, 1, 1, 1};
    float intensity = 1;
    Rgba ambient{0.25f, 0.25f, 0.25f, 1};
    std::optional<Rgba> groundAmbient;
};

// How the world around the items looks. The defaults show a flat sky of FrameDesc::sky, no
// fog and no shadows.
struct Atmosphere {
    struct Gradient {
        Rgba zenith, horizon, ground;
    };
    std::optional<Gradient> sky; // drawn behind everything, by view direction
    Rgba fogColour{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 0, fogEnd = 0; // metres from the camera; no fog unless end > start
    bool shadows = false;           // the light casts shadows within shadowRange of the view
    float shadowRange = 40;
};

// A rectangle in window pixels, origin top-left, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A UI quad: plain colour, or a texture region tinted by the colour. Drawn in list order.
struct UiRect {
    PixelRect rect;
    Rgba colour;
    TextureId texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // texture region; v0 is the top row
};

struct UiList {
    std::vector<UiRect> rects;
    void clear() { rects.clear(); }
    void add(const UiRect& rect) { rects.push_back(rect); }
};

struct FrameDesc {
    int width = 0, height = 0; // viewport in pixels
    Rgba sky{0.45f, 0.65f, 0.9f, 1};
    Camera camera;
    DirectionalLight light;
    Atmosphere atmosphere;
    const DrawList* scene = nullptr; // may be null: no 3D items
    const UiList* ui = nullptr;      // may be null: no UI
};

} // namespace gs::render
