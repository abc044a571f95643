// The helicopter: a hull (body and tail boom) and the parts the game turns on their own
// objects: the main rotor, the tail rotor, the door on its hinge and the radar dish. Each part
// is drawn about its pivot, so the same drawing serves the assembled model (a node at the
// pivot) and the part's own model (the pivot at the origin).

#include "models/catalogue.h"
#include "models/palette.h"

#include <stdexcept>

namespace gs::models {
namespace {

constexpr Rgb kHullOlive{0.32f, 0.4f, 0.28f}, kHullDark{0.2f, 0.24f, 0.2f};
constexpr Rgb kBlade{0.12f, 0.12f, 0.13f}, kSteel{0.6f, 0.62f, 0.64f};

// Where each part turns, from the hull's origin (the middle of the skids, on the ground).
constexpr Vec3 kTailBoomAt{0, 1.5f, -1.3f}, kMainRotorAt{0, 2.45f, 0.2f};
constexpr Vec3 kTailRotorAt{0.3f, 1.85f, -5.6f}, kDoorAt{0.93f, 0.55f, 1.25f};
constexpr Vec3 kRadarAt{0, 2.1f, -0.9f};

struct Mats {
    int paint, glass, metal, lamp;
};

Mats materials(Model& m) {
    return {m.material(paint("paint", {1, 1, 1}, 0.55f, 0.1f)),
            m.material(paint("glass", kGlass, 0.1f, 0.5f)), m.material(metal("metal", {1, 1, 1})),
            m.material(glow("lamp", {1, 0.25f, 0.15f}))};
}

void body(Model& m, int node, const Mats& k) {
    Geometry& g = m.geometry(node, k.paint);
    bevelBox(g, {0, 1.25f, 0.2f}, {1.8f, 1.5f, 3.2f}, 0.3f, kHullOlive);
    bevelBox(g, {0, 2.1f, -0.1f}, {1.0f, 0.35f, 1.6f}, 0.12f, kHullDark); // engine housing
    bevelBox(m.geometry(node, k.glass), {0, 1.45f, 1.75f}, {1.5f, 1.0f, 0.9f}, 0.3f, {1, 1, 1});
    Geometry& steel = m.geometry(node, k.metal);
    for (float side : {-1.0f, 1.0f}) {
        bevelBox(steel, {side * 0.85f, 0.06f, 0.2f}, {0.1f, 0.1f, 3.6f}, 0.02f, kSteel);
        for (float z : {-0.7f, 1.1f})
            bevelBox(steel, {side * 0.75f, 0.3f, z}, {0.08f, 0.5f, 0.08f}, 0, kSteel);
    }
    prism(steel, {0, 2.25f, 0.2f}, {0, 2.45f, 0.2f}, 0.1f, 0.1f, 6, kSteel); // rotor mast
}

void tailBoom(Model& m, int node, const Mats& k) {
    Geometry& g = m.geometry(node, k.paint);
    prism(g, {0, 0, 0}, {0, 0.3f, -4.3f}, 0.35f, 0.14f, 6, kHullOlive);
    bevelBox(g, {0, 0.75f, -4.15f}, {0.08f, 1.1f, 0.6f}, 0.02f, kHullDark); // fin
    bevelBox(g, {0, 0.3f, -3.6f}, {1.2f, 0.06f, 0.35f}, 0.02f, kHullDark);  // tail plane
    bevelBox(m.geometry(node, k.lamp), {0, 1.33f, -4.15f}, {0.1f, 0.08f, 0.1f}, 0, {1, 1, 1});
}

void mainRotor(Model& m, int node, const Mats& k) {
    Geometry& g = m.geometry(node, k.metal);
    prism(g, {0, 0, 0}, {0, 0.18f, 0}, 0.18f, 0.12f, 8, kSteel);
    bevelBox(g, {0, 0.12f, 0}, {0.25f, 0.06f, 9.0f}, 0.01f, kBlade);
    bevelBox(g, {0, 0.12f, 0}, {9.0f, 0.06f, 0.25f}, 0.01f, kBlade);
}

void tailRotor(Model& m, int node, const Mats& k) {
    Geometry& g = m.geometry(node, k.metal);
    prism(g, {-0.05f, 0, 0}, {0.1f, 0, 0}, 0.08f, 0.08f, 6, kSteel);
    bevelBox(g, {0.05f, 0, 0}, {0.04f, 1.4f, 0.14f}, 0.01f, kBlade);
    bevelBox(g, {0.05f, 0, 0}, {0.04f, 0.14f, 1.4f}, 0.01f, kBlade);
}

// The door hangs on its front edge and reaches back along -z.
void door(Model& m, int node, const Mats& k) {
    bevelBox(m.geometry(node, k.paint), {0.03f, 0.65f, -0.55f}, {0.06f, 1.2f, 1.1f}, 0.02f,
             kHullOlive);
    bevelBox(m.geometry(node, k.glass), {0.07f, 0.95f, -0.55f}, {0.03f, 0.45f, 0.8f}, 0.02f,
             {1, 1, 1});
    bevelBox(m.geometry(node, k.metal), {0.1f, 0.6f, -0.95f}, {0.04f, 0.05f, 0.2f}, 0, kSteel);
}

void radar(Model& m, int node, const Mats& k) {
    Geometry& g = m.geometry(node, k.metal);
    prism(g, {0, 0, 0}, {0, 0.3f, 0}, 0.05f, 0.05f, 6, kSteel);
    // A shallow dish on the mast, facing forward and a little up.
    prism(g, {0, 0.45f, -0.08f}, {0, 0.52f, 0.12f}, 0.05f, 0.45f, 8, {0.85f, 0.86f, 0.88f});
    bevelBox(m.geometry(node, k.lamp), {0, 0.5f, 0.2f}, {0.06f, 0.06f, 0.06f}, 0, {1, 1, 1});
}

using Part = void (*)(Model&, int, const Mats&);

Model start(const std::string& name, Mats& k) {
    Model m;
    m.name = name;
    k = materials(m);
    m.node("root", -1, {});
    return m;
}

Model assembled() {
    Mats k{};
    Model m = start("helicopter", k);
    body(m, m.node("body", 0, {}), k);
    tailBoom(m, m.node("tail_boom", 0, kTailBoomAt), k);
    mainRotor(m, m.node("main_rotor", 0, kMainRotorAt), k);
    tailRotor(m, m.node("tail_rotor", 0, kTailRotorAt), k);
    door(m, m.node("door", 0, kDoorAt), k);
    radar(m, m.node("radar", 0, kRadarAt), k);
    return m;
}

Model hull() {
    Mats k{};
    Model m = start("helicopter_hull", k);
    body(m, m.node("body", 0, {}), k);
    tailBoom(m, m.node("tail_boom", 0, kTailBoomAt), k);
    return m;
}

Model part(const std::string& name, Part draw) {
    Mats k{};
    Model m = start(name, k);
    draw(m, 0, k);
    return m;
}

} // namespace

const std::vector<std::string>& helicopterNames() {
    static const std::vector<std::string> names{"helicopter",       "helicopter_hull",
                                                "helicopter_rotor", "helicopter_tail_rotor",
                                                "helicopter_door",  "helicopter_radar"};
    return names;
}

Model helicopter(const std::string& name) {
    if (name == "helicopter") return assembled();
    if (name == "helicopter_hull") return hull();
    if (name == "helicopter_rotor") return part(name, mainRotor);
    if (name == "helicopter_tail_rotor") return part(name, tailRotor);
    if (name == "helicopter_door") return part(name, door);
    if (name == "helicopter_radar") return part(name, radar);
    throw std::invalid_argument("no helicopter model named " + name);
}

} // namespace gs::models
