/*
 * Builds the level's scenery, one model per name. prop() has kit() make a root node and two shared
 * materials, picks a function by name to add shapes to the root, then drops the lamp material if
 * it is unused and last. The paint material is white, and each shape brings its own colour. The
 * names in propNames() and the branches in prop() must be kept in step, because an unmatched name
 * throws.
 */
#include "models/catalogue.h"
#include "models/palette.h"

#include <stdexcept>

namespace gs::models {
namespace {

constexpr Rgb kAsphalt{0.22f, 0.23f, 0.25f}, kKerb{0.62f, 0.62f, 0.6f}, kLine{0.95f, 0.9f, 0.6f};

struct Kit {
    Model m;
    int paint, glowM, water;
};

Kit kit(const std::string& name) {
    Kit k;
    k.m.name = name;
    k.m.node("root", -1, {});
    k.paint = k.m.material(paint("paint", {1, 1, 1}, 0.75f, 0));
    // Added second, so the lamp has index 1 and is last unless a prop adds another material; the
    // removal in prop() relies on that.
    k.glowM = k.m.material(glow("lamp", {1, 0.9f, 0.6f}));
    k.water = -1;
    return k;
}

void roadStraight(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    bevelBox(g, {0, 0.04f, 0}, {3.2f, 0.08f, 4}, 0, kAsphalt);
    // Kerbs cover 1.6 to 2 on each side, starting where the 3.2 wide asphalt ends, which makes the
    // tile 4 wide.
    for (float side : {-1.0f, 1.0f})
        bevelBox(g, {side * 1.8f, 0.05f, 0}, {0.4f, 0.1f, 4}, 0.03f, kKerb);
    // Dashes run from -1.5 to -0.5 and from 0.5 to 1.5. That leaves 1 between them and 0.5 at each
    // end, so tiles laid end to end keep an even gap of 1.
    for (float z : {-1.5f, 0.5f})
        panel(g, {0, 0.08f, z + 0.5f}, {0, 1, 0}, {0, 0, 1}, 0.12f, 1.0f, kLine);
}

void roadCorner(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    bevelBox(g, {0, 0.04f, 0}, {4, 0.08f, 4}, 0, kAsphalt);
    // The two long kerbs close the +x and -z sides and the small block fills the inner corner, so
    // the road opens towards -x and +z. The second kerb stops at x = 1.6, where this one starts.
    bevelBox(g, {1.8f, 0.05f, 0}, {0.4f, 0.1f, 4}, 0.03f, kKerb);
    bevelBox(g, {-0.2f, 0.05f, -1.8f}, {3.6f, 0.1f, 0.4f}, 0.03f, kKerb);
    bevelBox(g, {-1.8f, 0.05f, 1.8f}, {0.4f, 0.1f, 0.4f}, 0.03f, kKerb);
}

void roadCross(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    bevelBox(g, {0, 0.04f, 0}, {4, 0.08f, 4}, 0, kAsphalt);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            bevelBox(g, {sx * 1.8f, 0.05f, sz * 1.8f}, {0.4f, 0.1f, 0.4f}, 0.03f, kKerb);
    for (int i = 0; i < 4; ++i)
        panel(g, {-1.2f + i * 0.8f, 0.08f, 1.4f}, {0, 1, 0}, {0, 0, 1}, 0.35f, 0.6f,
              {0.9f, 0.9f, 0.9f});
}

void ramp(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    wedge(g, {0, 0, 0}, {4, 2, 6}, {0.55f, 0.5f, 0.45f});
    for (float side : {-1.0f, 1.0f})
        bevelBox(g, {side * 2.05f, 1.2f, 1.5f}, {0.1f, 0.15f, 3}, 0.02f, kDanger);
    // The slope climbs 2 over 6, so its normal points along (0, 3, -1). Its height at z = -2, 0
    // and 2 is about 0.333, 1 and 1.667; the stripes sit at 0.35, 1.01 and 1.67, just above it.
    for (int i = 0; i < 3; ++i)
        panel(g, {0, 0.35f + i * 0.66f, -2 + i * 2.0f}, {0, 3, -1}, {0, 1, 0}, 3.2f, 0.25f, kLine);
}

void building(Kit& k, float height, Rgb wall) {
    Geometry& g = k.m.geometry(0, k.paint);
    bevelBox(g, {0, height * 0.5f, 0}, {8, height, 8}, 0.15f, wall);
    bevelBox(g, {0, height + 0.15f, 0}, {8.3f, 0.3f, 8.3f}, 0.08f, {0.3f, 0.3f, 0.32f});
    if (height > 10)
        bevelBox(g, {1.5f, height + 1.0f, -1}, {3, 1.5f, 2.5f}, 0.1f, {0.5f, 0.5f, 0.52f});
    // Fetching this part is what makes prop() keep the lamp material. g stays valid because map
    // entries do not move when others are added.
    Geometry& lit = k.m.geometry(0, k.glowM);
    // Rows stop short of the roof: height 6 gives rows at 2 and 5, height 20 gives six, from 2 to
    // 17.
    for (float y = 2.0f; y < height - 0.5f; y += 3.0f)
        for (int face = 0; face < 4; ++face) {
            Vec3 n = face == 0   ? Vec3{0, 0, 1}
                     : face == 1 ? Vec3{0, 0, -1}
                     : face == 2 ? Vec3{1, 0, 0}
                                 : Vec3{-1, 0, 0};
            panel(g, n * 4.0f + Vec3{0, y, 0}, n, {0, 1, 0}, 7.0f, 1.3f, kGlass);
            // The lit pane lies 0.01 in front of the glass so the two do not fight for depth.
            // cross(n, up) points along the wall: on the +z face it is -x, which puts the pane at
            // x = -2.
            panel(lit, n * 4.01f + Vec3{0, y + 0.2f, 0} + cross(n, {0, 1, 0}) * 2.0f, n, {0, 1, 0},
                  1.0f, 0.7f, {1, 1, 1});
        }
    bevelBox(g, {0, 1.2f, 4.0f}, {1.6f, 2.4f, 0.1f}, 0.02f, {0.35f, 0.22f, 0.12f});
}

void container(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    Rgb steel{0.2f, 0.45f, 0.6f};
    bevelBox(g, {0, 1.3f, 0}, {2.4f, 2.6f, 6}, 0.06f, steel);
    for (int i = 0; i < 9; ++i)
        for (float side : {-1.0f, 1.0f})
            bevelBox(g, {side * 1.2f, 1.3f, -2.6f + i * 0.65f}, {0.08f, 2.4f, 0.2f}, 0.02f,
                     {0.16f, 0.38f, 0.52f});
    panel(g, {0, 1.3f, 3.0f}, {0, 0, 1}, {0, 1, 0}, 2.0f, 2.2f, {0.18f, 0.4f, 0.55f});
}

void tree(Kit& k, bool pine) {
    Geometry& g = k.m.geometry(0, k.paint);
    Rgb bark{0.4f, 0.27f, 0.16f};
    prism(g, {0, 0, 0}, {0, pine ? 1.5f : 2.2f, 0}, 0.22f, 0.16f, 6, bark);
    if (pine) {
        Rgb needles{0.16f, 0.4f, 0.26f};
        // The tiers overlap so no gap shows between them: 1.2 to 3.0, 2.6 to 4.3 and 4.0 to 5.6,
        // with radii 1.0, 0.78 and 0.56.
        for (int i = 0; i < 3; ++i)
            prism(g, {0, 1.2f + i * 1.4f, 0}, {0, 3.0f + i * 1.3f, 0}, 1.0f - i * 0.22f, 0, 7,
                  needles);
    } else {
        // The trunk ends at 2.2, inside this ball, whose lowest point is 1.9.
        ball(g, {0, 3.3f, 0}, 1.4f, {0.3f, 0.6f, 0.25f}, 3, 7);
        ball(g, {0.5f, 2.7f, 0.3f}, 0.9f, {0.35f, 0.66f, 0.28f}, 3, 6);
    }
}

void barrier(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    for (float side : {-1.0f, 1.0f})
        bevelBox(g, {side * 0.8f, 0.4f, 0}, {0.15f, 0.8f, 0.5f}, 0.03f, {0.4f, 0.4f, 0.42f});
    bevelBox(g, {0, 0.75f, 0}, {2, 0.35f, 0.12f}, 0.04f, {0.95f, 0.95f, 0.95f});
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            panel(g, {-0.75f + i * 0.5f, 0.75f, side * 0.06f}, {0, 0, side}, {1, 1, 0}, 0.2f, 0.45f,
                  kDangerRed);
}

void crate(Kit& k) {
    Geometry& g = k.m.geometry(0, k.paint);
    Rgb wood{0.62f, 0.45f, 0.24f}, plank{0.5f, 0.34f, 0.17f};
    bevelBox(g, {0, 1, 0}, {2, 2, 2}, 0.12f, wood);
    for (int face = 0; face < 4; ++face) {
        Vec3 n = face == 0   ? Vec3{0, 0, 1}
                 : face == 1 ? Vec3{0, 0, -1}
                 : face == 2 ? Vec3{1, 0, 0}
                             : Vec3{-1, 0, 0};
        panel(g, n * 1.0f + Vec3{0, 1, 0}, n, {1, 1, 0}, 0.25f, 2.4f, plank);
        panel(g, n * 1.0f + Vec3{0, 1, 0}, n, {-1, 1, 0}, 0.25f, 2.4f, plank);
    }
}

void water(Kit& k) {
    // Added after the lamp, so the lamp is not last and prop() leaves it in place; removing it
    // would shift this index.
    k.water = k.m.material({"water", {0.2f, 0.5f, 0.75f}, 0.2f, 0.1f, {0, 0, 0}, 0.75f});
    bevelBox(k.m.geometry(0, k.water), {0, 0.025f, 0}, {7.6f, 0.05f, 7.6f}, 0, {1, 1, 1});
    Geometry& rim = k.m.geometry(0, k.paint);
    for (float side : {-1.0f, 1.0f}) {
        bevelBox(rim, {side * 3.9f, 0.03f, 0}, {0.2f, 0.06f, 8}, 0.02f, {0.55f, 0.75f, 0.85f});
        // These strips are 7.6 long to fit between the full-length ones, whose inner edges are at
        // 3.8.
        bevelBox(rim, {0, 0.03f, side * 3.9f}, {7.6f, 0.06f, 0.2f}, 0.02f, {0.55f, 0.75f, 0.85f});
    }
}

} // namespace

const std::vector<std::string>& propNames() {
    static const std::vector<std::string> names{
        "road_straight", "road_corner", "road_cross", "ramp",    "building_low", "building_tall",
        "container",     "tree",        "tree_pine",  "barrier", "crate",        "water"};
    return names;
}

Model prop(const std::string& name) {
    Kit k = kit(name);
    if (name == "road_straight")
        roadStraight(k);
    else if (name == "road_corner")
        roadCorner(k);
    else if (name == "road_cross")
        roadCross(k);
    else if (name == "ramp")
        ramp(k);
    else if (name == "building_low")
        building(k, 6, {0.78f, 0.7f, 0.58f});
    else if (name == "building_tall")
        building(k, 20, {0.6f, 0.66f, 0.72f});
    else if (name == "container")
        container(k);
    else if (name == "tree")
        tree(k, false);
    else if (name == "tree_pine")
        tree(k, true);
    else if (name == "barrier")
        barrier(k);
    else if (name == "crate")
        crate(k);
    else if (name == "water")
        water(k);
    else
        throw std::invalid_argument("no prop named \"" + name + "\"");
    // Props without lamps keep no unused material.
    if (k.m.nodes[0].parts.count(k.glowM) == 0) {
        // Indices of materials used by parts stay valid: the lamp is the last one added
        // before any water, so only drop it when it is last.
        if (k.glowM == static_cast<int>(k.m.materials.size()) - 1) k.m.materials.pop_back();
    }
    return k.m;
}

} // namespace gs::models
