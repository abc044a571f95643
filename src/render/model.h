#pragma once
// Models read from glTF 2.0 files: a node tree, the meshes hung on it with their materials
// baked into the vertices (base colour times vertex colour, emissive, metallic, roughness),
// and keyframe clips of node translation, rotation and scale. glTF is right-handed and the
// game left-handed: x is mirrored on loading and every triangle's winding turned, so meshes
// keep the outward winding of the built-in shapes.

#include "platform/math.h"
#include "render/mesh.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gs::render {

struct ModelNode {
    std::string name;
    int parent = -1; // parents come before their children
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

// One drawable piece: a mesh hung on a node (or, with node -1, already in model space).
struct ModelPiece {
    int node = -1;
    MeshData mesh;
    bool translucent = false; // some vertex has alpha below 1
};

enum class ChannelPath { Translation, Rotation, Scale };

struct ModelChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Rotation;
    std::vector<float> times;  // rising
    std::vector<float> values; // 3 per key (4 for rotations: x, y, z, w)
};

struct ModelClip {
    std::string name;
    float duration = 0;
    std::vector<ModelChannel> channels;
};

struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<ModelPiece> pieces;
    std::vector<ModelClip> clips;

    // The clip of that name, or null.
    const ModelClip* clip(std::string_view name) const;
};

// Reads `file`; on failure returns false with `error` naming the file and what was wrong.
// A model without clips is merged into at most two pieces in model space (opaque and
// translucent), so it costs one instanced draw per piece however many nodes it had.
bool loadModel(const std::filesystem::path& file, ModelData& out, std::string& error);

// Model-space matrices of every node at `time` seconds into `clip` (the rest pose when null);
// `loop` wraps the time, otherwise the last key holds.
void samplePose(const ModelData& model, const ModelClip* clip, float time, bool loop,
                std::vector<Mat4>& nodeMatrices);

} // namespace gs::render
