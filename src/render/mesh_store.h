#pragma once
// Where meshes go to be drawn by id: the Renderer in the game, a recording fake in tests.

#include "render/draw_list.h"
#include "render/mesh.h"

namespace gs::render {

class MeshStore {
public:
    virtual ~MeshStore() = default;
    // Keeps `mesh` for drawing until it is removed or the store goes.
    virtual MeshId addMesh(const MeshData& mesh) = 0;
    // Frees a mesh; unknown ids are ignored, and items naming a freed one draw nothing.
    virtual void removeMesh(MeshId id) = 0;
};

} // namespace gs::render
