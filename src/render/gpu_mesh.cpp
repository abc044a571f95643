/*
 * Copies a mesh into GPU buffers and describes their layout to OpenGL for instanced drawing.
 * uploadMesh records the per-vertex layout once in a vertex array, and switches on the
 * per-instance attributes without saying where their data lies. bindInstanceAttributes supplies
 * that part later, so it has to run with the mesh's vertex array bound before an instanced draw,
 * and again whenever the instance buffer or the starting offset changes.
 */
#include "render/gpu_mesh.h"

#include "render/batching.h"
#include "render/shader_sources.h"

#include <cstdint>

namespace gs::render {
namespace {

const void* offsetPointer(std::size_t bytes) {
    // GL takes buffer offsets through a pointer parameter.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

GpuMesh uploadMesh(const MeshData& mesh) {
    GpuMesh gpu;
    gpu.vao = makeVertexArray();
    gpu.vertices = makeBuffer();
    gpu.indices = makeBuffer();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Bound before the index buffer because the vertex array stores the GL_ELEMENT_ARRAY_BUFFER
    // binding. The GL_ARRAY_BUFFER binding is not stored as such; each glVertexAttribPointer call
    // below captures it for its own attribute.
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(shaders::kColour);
    glVertexAttribPointer(shaders::kColour, 4, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(shaders::kEmissive);
    glVertexAttribPointer(shaders::kEmissive, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, emissive)));
    glEnableVertexAttribArray(shaders::kSurface);
    glVertexAttribPointer(shaders::kSurface, 2, GL_FLOAT, GL_FALSE, stride,
                          offsetPointer(offsetof(Vertex, surface)));
    // A matrix attribute takes one location per column, so the world matrix fills four in a row.
    // Divisor 1 advances them once per instance instead of once per vertex.
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(shaders::kWorld + i);
        glVertexAttribDivisor(shaders::kWorld + i, 1);
    }
    for (unsigned i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(shaders::kNormalMatrix + i);
        glVertexAttribDivisor(shaders::kNormalMatrix + i, 1);
    }
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);
    return gpu;
}

void bindInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (unsigned i = 0; i < 4; ++i) {
        // Each column is four floats, so column 2 starts 32 bytes into the matrix.
        glVertexAttribPointer(
            shaders::kWorld + i, 4, GL_FLOAT, GL_FALSE, stride,
            offsetPointer(byteOffset + offsetof(InstanceData, world) + i * 4 * sizeof(float)));
    }
    for (unsigned i = 0; i < 3; ++i) {
        // The columns here are three packed floats, 12 bytes apart, so column 2 starts at byte 24.
        glVertexAttribPointer(
            shaders::kNormalMatrix + i, 3, GL_FLOAT, GL_FALSE, stride,
            offsetPointer(byteOffset + offsetof(InstanceData, normal) + i * 3 * sizeof(float)));
    }
}

} // namespace gs::render
