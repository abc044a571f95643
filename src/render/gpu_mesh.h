#pragma once
// A mesh (built-in shape or model piece) uploaded to the GPU, and the instance attribute layout the
// scene program reads. Needs a current GL context.

#include "render/gl_handle.h"
#include "render/mesh.h"

#include <cstddef>

namespace gs::render {

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
};

// Uploads `mesh` into a new vertex array with the per-vertex attributes enabled.
GpuMesh uploadMesh(const MeshData& mesh);

// With `mesh`'s vertex array bound: points the per-instance attributes at InstanceData records
// in `instanceBuffer`, starting `byteOffset` bytes in.
void bindInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset);

} // namespace gs::render
