/*
 * Builds each basic shape and checks its size, the length of its normals and the winding of its
 * triangles. One loop serves all shapes, driven by a table of expected half extents, so a new
 * shape is covered by adding a row.
 */
#include "platform/math.h"
#include "render/mesh.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

struct ShapeCase {
    Shape shape;
    const char* name;
    // Measured from the centre, so the plane's 5, 0, 5 means 10 by 10 and flat.
    Vec3 halfExtent; // documented size
};

const ShapeCase kShapes[] = {
    {Shape::Box, "box", {0.5f, 0.5f, 0.5f}},      {Shape::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},
    {Shape::Capsule, "capsule", {0.5f, 1, 0.5f}}, {Shape::Cylinder, "cylinder", {0.5f, 1, 0.5f}},
    {Shape::Plane, "plane", {5, 0, 5}},
};

TEST(RenderMesh, ShapesHaveTheirSizeUnitNormalsAndOutwardWinding) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        MeshData mesh = makeMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const Vertex& v : mesh.vertices) {
            Vec3 n{v.normal[0], v.normal[1], v.normal[2]};
            EXPECT_NEAR(length(n), 1, 1e-4);
            lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]),
                  std::min(lo.z, v.position[2])};
            hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]),
                  std::max(hi.z, v.position[2])};
        }
        EXPECT_NEAR(hi.x, c.halfExtent.x, 1e-3);
        EXPECT_NEAR(lo.x, -c.halfExtent.x, 1e-3);
        EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-3);
        EXPECT_NEAR(lo.y, -c.halfExtent.y, 1e-3);
        EXPECT_NEAR(hi.z, c.halfExtent.z, 1e-3);
        EXPECT_NEAR(lo.z, -c.halfExtent.z, 1e-3);
        // Every shape is convex around its centre: a face's winding normal must point away
        // from it (the plane: up, the way its normals face).
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            // Must come before the corners are read, since an index out of range would read past
            // the vertices.
            ASSERT_LT(*std::max_element(&mesh.indices[i], &mesh.indices[i] + 3),
                      mesh.vertices.size());
            auto p = [&](std::size_t k) {
                const Vertex& v = mesh.vertices[mesh.indices[i + k]];
                return Vec3{v.position[0], v.position[1], v.position[2]};
            };
            Vec3 face = cross(p(1) - p(0), p(2) - p(0));
            // The shapes are centred on the origin, so a triangle's middle point also serves as
            // its outward direction. The plane's triangles lie at height 0, where that would
            // always give a product of 0, so up is used.
            Vec3 out = c.shape == Shape::Plane ? Vec3{0, 1, 0} : (p(0) + p(1) + p(2)) * (1 / 3.0f);
            // A triangle without area has a zero cross product and fails as well.
            EXPECT_GT(dot(face, out), 0) << "triangle " << i / 3;
        }
    }
}

} // namespace
} // namespace gs::render
