#pragma once
// The 3D part of a frame from the world: every active, switched-on MeshRenderer as draw items
// in creation order (its shape, the world pose and scale of its object times its size, its
// colour and its material's texture; or its model's pieces, posed by the clip its body's
// doings pick), seen through the main camera (or else the first active camera created), lit by
// the first active light created, with the camera's background colour as the sky and the
// first active Atmosphere's gradient, ambient, fog and shadows. Without a camera there is only
// the sky.

#include "render/draw_list.h"

#include <string>
#include <unordered_map>

namespace gs {

class ModelCache;
class TextureCache;
class World;

struct SceneSummary {
    bool hasCamera = false;
    bool hasLight = false;
};

// What the scene remembers of each animated body between frames.
struct BodyTrack {
    Vec3 lastPosition;
    double lastSeen = -1;
    std::string clip;
    double clipStart = 0;
    std::size_t playsSeen = 0; // of the animator's history
    double lastHit = -1e9, lastAttack = -1e9, lastFold = -1e9;
    double firstSeen = -1;
};
using BodyTracks = std::unordered_map<const void*, BodyTrack>;

// Fills `out` (cleared first) and the camera, light and sky of `frame`. Without `models`,
// renderers with a model are drawn as their shape.
SceneSummary collectScene(World& world, TextureCache& textures, render::DrawList& out,
                          render::FrameDesc& frame);
SceneSummary collectScene(World& world, TextureCache& textures, ModelCache* models,
                          BodyTracks& tracks, render::DrawList& out, render::FrameDesc& frame);

} // namespace gs
