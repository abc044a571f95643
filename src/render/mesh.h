#pragma once
// Built-in shapes as CPU meshes. Sizes: Box 1x1x1 centred; Sphere diameter 1; Capsule radius
// 0.5 and total height 2 along Y; Cylinder radius 0.5 and height 2 along Y; Plane 10x10 in XZ
// facing +Y. Every triangle is wound so that cross(b - a, c - a) points out of the shape.

#include <cstdint>
#include <vector>

namespace gs::render {

enum class Shape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kShapeCount = 5;

// Besides place and texture coordinate a vertex carries its surface: colour (times the
// item's colour), emitted light, and metallic and roughness (0 to 1). Built-in shapes are white,
// unlit by themselves and fully rough, so they shade as plain diffuse colour.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[4] = {1, 1, 1, 1};
    float emissive[3] = {0, 0, 0};
    float surface[2] = {0, 1}; // metallic, roughness
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData makeMesh(Shape shape);

} // namespace gs::render
