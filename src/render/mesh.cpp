/*
 * Builds the built-in shapes as indexed triangle meshes in memory. makeMesh picks a builder, which
 * appends vertices through add and joins the returned indices through quad and triangle, directly
 * or by way of revolve and cap. The winding is settled in triangle from the vertex normals, so a
 * builder may list corners in either direction, but it must add vertices with outward normals
 * before joining them.
 */
#include "render/mesh.h"

#include "platform/math.h"

#include <cmath>
#include <numbers>

namespace gs::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;

Vec3 pos(const Vertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}
Vec3 nrm(const Vertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}

// Returns the new vertex's index, which has to fit 16 bits. The largest mesh built here is the
// capsule: 18 rows of 25 vertices, 450 in all.
std::uint16_t add(MeshData& mesh, Vec3 p, Vec3 n, float u, float v) {
    Vertex vertex;
    vertex.position[0] = p.x, vertex.position[1] = p.y, vertex.position[2] = p.z;
    vertex.normal[0] = n.x, vertex.normal[1] = n.y, vertex.normal[2] = n.z;
    vertex.uv[0] = u, vertex.uv[1] = v;
    mesh.vertices.push_back(vertex);
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// Emits a triangle wound outwards (by its vertex normals); drops degenerate ones, as at poles.
void triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& va = mesh.vertices[a];
    const auto& vb = mesh.vertices[b];
    const auto& vc = mesh.vertices[c];
    Vec3 face = cross(pos(vb) - pos(va), pos(vc) - pos(va));
    // At the top pole a row has radius 0, so two corners of one half of each quad coincide and the
    // cross product vanishes.
    if (length(face) < 1e-9f) return;
    Vec3 outward = nrm(va) + nrm(vb) + nrm(vc);
    // The box's -X face lists its corners just as +X does, so its cross product points to +X, the
    // dot product is negative and b and c change places.
    if (dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must go round the outline, in either direction, since the cut runs from a to c.
void quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    triangle(mesh, a, b, c);
    triangle(mesh, a, c, d);
}

// Faces share no vertices, because a corner needs a different normal on each of its three faces:
// 24 vertices in all.
MeshData box() {
    MeshData mesh;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[axis] * sign;
            Vec3 u = axes[(axis + 1) % 3];
            Vec3 v = axes[(axis + 2) % 3];
            Vec3 centre = n * 0.5f;
            std::uint16_t first = 0;
            for (int corner = 0; corner < 4; ++corner) {
                // Corners 0 to 3 go (-,-), (+,-), (+,+), (-,+), the round order quad needs.
                float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
                float sv = corner >= 2 ? 0.5f : -0.5f;
                std::uint16_t i = add(mesh, centre + u * su + v * sv, n, su + 0.5f, sv + 0.5f);
                if (corner == 0) first = i;
            }
            quad(mesh, first, first + 1, first + 2, first + 3);
        }
    }
    return mesh;
}

// Rows of a surface of revolution about Y: each row is a ring at height y with radius r and the
// normal's (radial, vertical) parts; neighbouring rows are joined by quads.
struct Row {
    float y, radius, normalRadial, normalY;
};

void revolve(MeshData& mesh, const std::vector<Row>& rows, float height) {
    std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (const Row& row : rows) {
        // The first column is repeated at the end, so u reaches 1 at the seam instead of falling
        // back to 0 within one quad.
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / kSegments;
            float c = std::cos(a), sn = std::sin(a);
            add(mesh, {row.radius * c, row.y, row.radius * sn},
                {row.normalRadial * c, row.normalY, row.normalRadial * sn},
                static_cast<float>(s) / kSegments, row.y / height + 0.5f);
        }
    }
    const int stride = kSegments + 1;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            auto at = [&](size_t row, int seg) {
                return static_cast<std::uint16_t>(first + row * stride + static_cast<size_t>(seg));
            };
            quad(mesh, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
    }
}

// The rim gets its own vertices, as those from revolve carry sideways normals. They follow the
// centre directly, so segment s uses centre + 1 + s and centre + 2 + s.
void cap(MeshData& mesh, float y, float radius, float normalY) {
    std::uint16_t centre = add(mesh, {0, y, 0}, {0, normalY, 0}, 0.5f, 0.5f);
    for (int s = 0; s <= kSegments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / kSegments;
        add(mesh, {radius * std::cos(a), y, radius * std::sin(a)}, {0, normalY, 0},
            0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < kSegments; ++s) {
        triangle(mesh, centre, static_cast<std::uint16_t>(centre + 1 + s),
                 static_cast<std::uint16_t>(centre + 2 + s));
    }
}

// A sphere of radius 0.5 split at the equator and pulled apart by `stretch` (0 for a sphere).
MeshData roundShape(float stretch) {
    constexpr int kRings = 16;
    std::vector<Row> rows;
    for (int i = 0; i <= kRings; ++i) {
        float phi = kPi * static_cast<float>(i) / kRings;
        float y = 0.5f * std::cos(phi);
        float r = 0.5f * std::sin(phi);
        float offset = i <= kRings / 2 ? stretch : -stretch;
        rows.push_back({y + offset, r, std::sin(phi), std::cos(phi)});
        // The equator is added twice for a capsule. With stretch 0.5 the rows lie at y 0.5 and
        // -0.5, and the quads between them form the straight side.
        if (i == kRings / 2 && stretch > 0) rows.push_back({y - stretch, r, 1, 0});
    }
    MeshData mesh;
    revolve(mesh, rows, 1.0f + 2 * stretch);
    return mesh;
}

MeshData cylinder() {
    MeshData mesh;
    revolve(mesh, {{1, 0.5f, 1, 0}, {-1, 0.5f, 1, 0}}, 2.0f);
    cap(mesh, 1, 0.5f, 1);
    cap(mesh, -1, 0.5f, -1);
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    Vec3 up{0, 1, 0};
    std::uint16_t a = add(mesh, {-5, 0, -5}, up, 0, 0);
    std::uint16_t b = add(mesh, {5, 0, -5}, up, 1, 0);
    std::uint16_t c = add(mesh, {5, 0, 5}, up, 1, 1);
    std::uint16_t d = add(mesh, {-5, 0, 5}, up, 0, 1);
    quad(mesh, a, b, c, d);
    return mesh;
}

} // namespace

MeshData makeMesh(Shape shape) {
    switch (shape) {
    case Shape::Box:
        return box();
    case Shape::Sphere:
        return roundShape(0);
    case Shape::Capsule:
        return roundShape(0.5f);
    case Shape::Cylinder:
        return cylinder();
    case Shape::Plane:
        return plane();
    }
    // Reached only by a value outside the enumeration, which gives an empty mesh.
    return {};
}

} // namespace gs::render
