#pragma once
// Groups draw items into instanced batches: one batch per (mesh or shape, colour, texture).
// Opaque batches come first, in order of first appearance; translucent batches (alpha < 1
// or a translucent mesh) follow them, also in order of first appearance, so that they blend
// over what is behind.

#include "render/draw_list.h"

#include <array>
#include <cstddef>
#include <vector>

namespace gs::render {

// Per-instance data as the vertex shader reads it: the world matrix and the normal matrix.
struct InstanceData {
    std::array<float, 16> world;
    std::array<float, 9> normal;
};

struct Batch {
    Shape shape;
    MeshId mesh;
    bool translucent = false;
    Rgba colour;
    TextureId texture;
    std::size_t first = 0; // index of the batch's first instance in Batches::instances
    std::size_t count = 0;

    bool blended() const { return translucent || colour.a < 1.0f; }
};

struct Batches {
    std::vector<Batch> batches;
    std::vector<InstanceData> instances; // grouped by batch
};

// Rebuilds `out` from `items`, reusing its storage.
void buildBatches(const std::vector<DrawItem>& items, Batches& out);

} // namespace gs::render
