#pragma once
// The 3D part of a frame from the world: every active, switched-on MeshRenderer as a draw
// item in creation order (its shape, the world pose and scale of its object times its size,
// its colour and its material's texture), seen through the main camera (or else the first
// active camera created), lit by the first active light created, with the camera's background
// colour as the sky. Without a camera there is only the sky.

#include "render/draw_list.h"

namespace gs {

class TextureCache;
class World;

struct SceneSummary {
    bool hasCamera = false;
    bool hasLight = false;
};

// Fills `out` (cleared first) and the camera, light and sky of `frame`.
SceneSummary collectScene(World& world, TextureCache& textures, render::DrawList& out,
                          render::FrameDesc& frame);

} // namespace gs
