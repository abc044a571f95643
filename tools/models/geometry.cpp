/*
 * Builds solids face by face as flat-shaded triangles. Each shape works out its corners and passes
 * them to Geometry::polygon with a point inside the solid, and polygon uses that point to choose
 * the normal and the winding. A shape therefore only has to list corners in order round the face,
 * in either direction. Indices are 16 bits wide, so one Geometry can address at most 65536
 * vertices.
 */
#include "models/geometry.h"

#include <cmath>
#include <numbers>

namespace gs::models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Any unit vector at right angles to `axis`.
Vec3 anyPerpendicular(Vec3 axis) {
    // Crossing with a nearly parallel vector gives almost zero, which has no usable direction, so
    // an axis close to vertical is crossed with x instead of y.
    Vec3 other = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return normalized(cross(axis, other));
}

} // namespace

void Geometry::polygon(const std::vector<Vec3>& points, Vec3 inside, Rgb colour) {
    if (points.size() < 3) return;
    Vec3 centroid{};
    for (Vec3 p : points)
        centroid = centroid + p;
    centroid = centroid * (1.0f / static_cast<float>(points.size()));
    Vec3 n{};
    // The polygon is split into a fan from point 0, and the cross products add up to a normal
    // weighted by area, so a sliver hardly sways it. A unit square gives two products of length 1,
    // a sum of length 2.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        n = n + cross(points[i] - points[0], points[i + 1] - points[0]);
    // A collapsed face has no direction; it is dropped before a vertex is stored, so the arrays
    // stay in step.
    if (length(n) < 1e-9f) return;
    n = normalized(n);
    // The normal should point from `inside` towards the face. The test needs `inside` to lie off
    // the polygon's plane: at a dot product of 0 the order given decides.
    bool flip = dot(n, centroid - inside) < 0;
    if (flip) n = n * -1.0f;
    auto first = static_cast<std::uint16_t>(positions.size());
    for (Vec3 p : points) {
        // Corners are stored afresh for each face with that face's normal, which keeps the shading
        // flat and the edges hard.
        positions.push_back(p);
        normals.push_back(n);
        colours.push_back(colour);
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        auto b = static_cast<std::uint16_t>(first + i);
        auto c = static_cast<std::uint16_t>(first + i + 1);
        // Swapping two corners turns the winding to agree with the negated normal: 0, 1, 2 becomes
        // 0, 2, 1.
        if (flip) std::swap(b, c);
        indices.insert(indices.end(), {first, b, c});
    }
}

void Geometry::append(const Geometry& other) {
    // Taken before the inserts, as the indices of `other` count from its own first vertex: with 8
    // vertices already here, its index 3 becomes 11.
    auto base = static_cast<std::uint16_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colours.insert(colours.end(), other.colours.begin(), other.colours.end());
    for (std::uint16_t i : other.indices)
        indices.push_back(static_cast<std::uint16_t>(base + i));
}

void bevelBox(Geometry& g, Vec3 centre, Vec3 size, float bevel, Rgb colour) {
    Vec3 h = size * 0.5f;
    // The cap at 90% of the smallest half size leaves each face some width. A box 0.03 thick with
    // a bevel of 0.02 gets 0.0135.
    float b = std::fmin(bevel, std::fmin(h.x, std::fmin(h.y, h.z)) * 0.9f);
    // A corner point on the face of `axis` towards `s`, the other two axes at signs su, sv.
    auto at = [&](int axis, float s, float su, float sv) {
        float c[3];
        const float hh[3] = {h.x, h.y, h.z};
        c[axis] = s * hh[axis];
        // u and v follow `axis` in a cycle: 0 takes 1 and 2, 1 takes 2 and 0, 2 takes 0 and 1. The
        // chamfers and corners below depend on this order when they name the same corner from a
        // neighbouring face.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        c[u] = su * (hh[u] - b);
        c[v] = sv * (hh[v] - b);
        return centre + Vec3{c[0], c[1], c[2]};
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f})
            g.polygon(
                {at(axis, s, -1, -1), at(axis, s, 1, -1), at(axis, s, 1, 1), at(axis, s, -1, 1)},
                centre, colour);
    // With sharp edges the six faces already meet, and chamfers would have no area.
    if (b <= 0) return;
    // Edge chamfers: between the faces of axes a and its next axis.
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float su : {-1.0f, 1.0f}) {
                // On face `axis` the u sign is su; on face u the axis coordinate sits at
                // position (v axis after u is axis+2, and the next after that is axis).
                auto onU = [&](float sv) {
                    // face u: its own u' = u+1 = axis+2, v' = u+2 = axis
                    return at(u, su, sv, sa);
                };
                // The second pair runs from 1 back to -1 so that the points go round the strip; in
                // the same order as the first pair they would cross over.
                g.polygon({at(axis, sa, su, -1), at(axis, sa, su, 1), onU(1), onU(-1)}, centre,
                          colour);
            }
    }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                g.polygon({at(0, sx, sy, sz), at(1, sy, sz, sx), at(2, sz, sx, sy)}, centre,
                          colour);
}

void prism(Geometry& g, Vec3 a, Vec3 b, float ra, float rb, int sides, Rgb colour, float bevel) {
    // The axis comes from the difference, so a and b must not coincide.
    Vec3 axis = normalized(b - a);
    Vec3 u = anyPerpendicular(axis);
    Vec3 v = cross(axis, u);
    Vec3 centre = (a + b) * 0.5f;
    auto ring = [&](Vec3 at, float r) {
        std::vector<Vec3> out;
        for (int i = 0; i < sides; ++i) {
            float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            out.push_back(at + u * (r * std::cos(t)) + v * (r * std::sin(t)));
        }
        return out;
    };
    // Rings from a to b: with a bevel each rim gets an inset ring.
    std::vector<std::vector<Vec3>> rings;
    float len = length(b - a);
    // At most 30% of the length goes to each rim, which leaves at least 40% between the two
    // bevels.
    float bv = std::fmin(bevel, len * 0.3f);
    // The inset ring needs a radius above the bevel, or it would shrink to nothing or turn
    // negative. Without a bevel just the two end rings are left.
    if (bv > 0 && ra > bv) rings.push_back(ring(a, ra - bv));
    rings.push_back(ring(a + axis * bv, ra));
    rings.push_back(ring(b - axis * bv, rb));
    if (bv > 0 && rb > bv) rings.push_back(ring(b, rb - bv));
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int i = 0; i < sides; ++i) {
            int j = (i + 1) % sides;
            auto si = static_cast<std::size_t>(i), sj = static_cast<std::size_t>(j);
            std::vector<Vec3> quad{rings[r][si], rings[r][sj], rings[r + 1][sj], rings[r + 1][si]};
            // Where the next ring has shrunk to a point, its two corners coincide; dropping one
            // leaves the triangle of a cone's side.
            if (length(quad[2] - quad[3]) < 1e-6f) quad.pop_back();
            g.polygon(quad, centre, colour);
        }
    // An end of radius 0 is a point, with nothing to close.
    if (ra > 0) g.polygon(rings.front(), centre, colour);
    if (rb > 0) g.polygon(rings.back(), centre, colour);
}

void wheel(Geometry& g, Vec3 centre, float radius, float width, Rgb tyre, Rgb hubColour) {
    Vec3 half{width * 0.5f, 0, 0};
    prism(g, centre - half, centre + half, radius, radius, 12, tyre, radius * 0.15f);
    // The hubs reach 0.52 of the width from the centre against the tyre's 0.5, so they stand clear
    // of its sides: a wheel 0.5 wide has them 0.01 proud.
    Vec3 out{width * 0.52f, 0, 0};
    float hubR = radius * 0.55f;
    // The hub is a disc 0.001 thick, as prism needs some length to find its axis.
    prism(g, centre - out, centre - out + Vec3{0.001f, 0, 0}, hubR, hubR, 6, hubColour);
    prism(g, centre + out - Vec3{0.001f, 0, 0}, centre + out, hubR, hubR, 6, hubColour);
}

void ball(Geometry& g, Vec3 centre, float radius, Rgb colour, int rings, int sides) {
    auto point = [&](int ring, int side) {
        // phi runs from 0 at the top to pi at the bottom, so the first and last rings each gather
        // in one point.
        float phi = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float t = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
        return centre + Vec3{radius * std::sin(phi) * std::cos(t), radius * std::cos(phi),
                             radius * std::sin(phi) * std::sin(t)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            std::vector<Vec3> quad{point(r, s), point(r, s + 1), point(r + 1, s + 1),
                                   point(r + 1, s)};
            // In the bands at the poles two corners coincide and one is dropped. The default 4
            // rings by 8 sides give 16 triangles and 16 quads.
            if (r == 0)
                quad.erase(quad.begin());
            else if (r == rings - 1)
                quad.pop_back();
            g.polygon(quad, centre, colour);
        }
}

void wedge(Geometry& g, Vec3 base, Vec3 size, Rgb colour) {
    float x = size.x * 0.5f, z = size.z * 0.5f;
    // `base` is the middle of the footprint. Points 0 to 3 are the floor, 4 and 5 the raised edge
    // at +z.
    Vec3 p[6] = {base + Vec3{-x, 0, -z}, base + Vec3{x, 0, -z},      base + Vec3{x, 0, z},
                 base + Vec3{-x, 0, z},  base + Vec3{-x, size.y, z}, base + Vec3{x, size.y, z}};
    // This point must stay under the slope: at 0.4 of the half depth the slope is 0.7 of the
    // height up, well above 0.3.
    Vec3 inside = base + Vec3{0, size.y * 0.3f, z * 0.4f};
    g.polygon({p[0], p[1], p[2], p[3]}, inside, colour);
    g.polygon({p[3], p[2], p[5], p[4]}, inside, colour);
    g.polygon({p[0], p[1], p[5], p[4]}, inside, colour);
    g.polygon({p[0], p[3], p[4]}, inside, colour);
    g.polygon({p[1], p[2], p[5]}, inside, colour);
}

void panel(Geometry& g, Vec3 centre, Vec3 normal, Vec3 up, float width, float height, Rgb colour) {
    Vec3 n = normalized(normal);
    // `up` may lean towards the normal, since u is worked out again at right angles, but it must
    // not be parallel to it.
    Vec3 side = normalized(cross(up, n));
    Vec3 u = normalized(cross(n, side));
    // The small lift keeps the panel from flickering against the face it lies on.
    Vec3 c = centre + n * 0.004f;
    Vec3 w = side * (width * 0.5f), h = u * (height * 0.5f);
    g.polygon({c - w - h, c + w - h, c + w + h, c - w + h}, c - n, colour);
}

} // namespace gs::models
