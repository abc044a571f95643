#pragma once
// Flat-shaded low-poly geometry built from convex pieces. Points are in the game's frame
// (x right, y up, z forward); every face is wound so that cross(b - a, c - a) points out.

#include "platform/math.h"

#include <cstdint>
#include <vector>

namespace gs::models {

struct Rgb {
    float r = 1, g = 1, b = 1;
};

struct Geometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Rgb> colours;
    std::vector<std::uint16_t> indices;

    bool empty() const { return indices.empty(); }
    // A flat polygon (convex, points in order); faced away from `inside`.
    void polygon(const std::vector<Vec3>& points, Vec3 inside, Rgb colour);
    void append(const Geometry& other);
};

// A box of `size` centred on `centre`, its edges cut back by `bevel` (0 for sharp edges).
void bevelBox(Geometry& g, Vec3 centre, Vec3 size, float bevel, Rgb colour);
// A prism of `sides` around the axis from `a` to `b` with radius `ra` at a and `rb` at b
// (0 for a cone's point); `bevel` chamfers both rims.
void prism(Geometry& g, Vec3 a, Vec3 b, float ra, float rb, int sides, Rgb colour, float bevel = 0);
// A wheel lying along x at `centre`: tyre of `radius` and `width`, with a hub of `hubColour`.
void wheel(Geometry& g, Vec3 centre, float radius, float width, Rgb tyre, Rgb hubColour);
// A low-poly ball.
void ball(Geometry& g, Vec3 centre, float radius, Rgb colour, int rings = 4, int sides = 8);
// A wedge on the ground: footprint `size.x` by `size.z`, rising to `size.y` towards +z.
void wedge(Geometry& g, Vec3 base, Vec3 size, Rgb colour);
// A thin flat panel (decal) lying on a face: `normal` is the way it faces.
void panel(Geometry& g, Vec3 centre, Vec3 normal, Vec3 up, float width, float height, Rgb colour);

} // namespace gs::models
