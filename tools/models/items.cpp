/*
 * Builds the small models: hand weapons, shots in flight and things to pick up. Each builder
 * starts from single(), which gives one root node at index 0, then adds materials and hangs shapes
 * on that node by material index. Pickups alone get a clip, added by spin() at the end.
 * Unrecognised numbers and names get a default shape instead of failing.
 */
#include "models/catalogue.h"
#include "models/clips.h"
#include "models/palette.h"

namespace gs::models {
namespace {

Model single(const std::string& name) {
    Model m;
    m.name = name;
    m.node("root", -1, {});
    return m;
}

// A slow turn about y, for things lying in the level waiting to be picked up.
void spin(Model& m) {
    // The key at 180 is needed: 0 and 360 degrees are the same orientation, so two keys alone
    // would show no turn.
    m.clips.push_back({"idle", {swing(0, {0, 1, 0}, {0, 1, 2}, {0, 180, 360})}});
}

} // namespace

// Hand weapons lie along +z, the grip at the origin: sword, hammer, axe, club, spear.
Model weapon(int number) {
    Model m = single("weapon" + std::to_string(number));
    int steel = m.material(metal("steel", {0.78f, 0.8f, 0.84f}));
    int grip = m.material(paint("grip", {1, 1, 1}, 0.8f, 0));
    Rgb wood{0.45f, 0.28f, 0.14f}, wrap{0.15f, 0.15f, 0.17f};
    Geometry& h = m.geometry(0, grip);
    // Both parts exist from here on, even if a case adds nothing to one: the club leaves the steel
    // part empty. They sit in a map, so fetching the second does not invalidate the first
    // reference.
    Geometry& s = m.geometry(0, steel);
    switch (number) {
    case 2: // hammer
        prism(h, {0, 0, -0.1f}, {0, 0, 0.9f}, 0.05f, 0.05f, 6, wood);
        bevelBox(s, {0, 0, 0.95f}, {0.3f, 0.3f, 0.45f}, 0.05f, {1, 1, 1});
        break;
    case 3: // axe
        prism(h, {0, 0, -0.1f}, {0, 0, 1.0f}, 0.045f, 0.045f, 6, wood);
        wedge(s, {0, -0.02f, 0.85f}, {0.06f, 0.4f, 0.35f}, {1, 1, 1});
        break;
    case 4: // club
        prism(h, {0, 0, -0.1f}, {0, 0, 0.3f}, 0.05f, 0.06f, 6, wrap);
        prism(h, {0, 0, 0.3f}, {0, 0, 1.0f}, 0.07f, 0.14f, 7, wood, 0.03f);
        break;
    case 5: // spear
        prism(h, {0, 0, -0.5f}, {0, 0, 1.3f}, 0.04f, 0.04f, 6, wood);
        prism(s, {0, 0, 1.3f}, {0, 0, 1.65f}, 0.08f, 0, 4, {1, 1, 1});
        break;
    default: // sword
        prism(h, {0, 0, -0.15f}, {0, 0, 0.1f}, 0.04f, 0.04f, 6, wrap);
        bevelBox(s, {0, 0, 0.12f}, {0.3f, 0.06f, 0.06f}, 0.01f, {0.85f, 0.7f, 0.25f});
        // Centred at 0.6 and 0.9 long, the blade runs from 0.15 to 1.05, starting where the guard
        // ends (0.12 + 0.03).
        bevelBox(s, {0, 0, 0.6f}, {0.1f, 0.025f, 0.9f}, 0.01f, {1, 1, 1});
        break;
    }
    return m;
}

Model projectile(const std::string& name) {
    Model m = single(name);
    if (name == "shell") {
        int brass = m.material(metal("brass", {0.85f, 0.65f, 0.25f}));
        prism(m.geometry(0, brass), {0, 0, -0.2f}, {0, 0, 0.15f}, 0.09f, 0.09f, 8, {1, 1, 1});
        prism(m.geometry(0, m.material(glow("tip", {1, 0.55f, 0.1f}))), {0, 0, 0.15f}, {0, 0, 0.3f},
              0.09f, 0, 8, {1, 1, 1});
    } else if (name == "fireball") {
        ball(m.geometry(0, m.material(glow("core", {1, 0.85f, 0.3f}))), {}, 0.35f, {1, 1, 1});
        // The flame trails behind the core: it spans -0.6 to 0.3 along z, so the core, ending at
        // 0.35, shows at the front.
        ball(m.geometry(0, m.material(glow("flame", {1, 0.35f, 0.05f}))), {0, 0, -0.15f}, 0.45f,
             {1, 1, 1}, 3, 7);
    } else {
        prism(m.geometry(0, m.material(glow("bolt", {0.6f, 0.95f, 1}))), {0, 0, -0.3f},
              {0, 0, 0.3f}, 0.1f, 0.06f, 6, {1, 1, 1});
    }
    return m;
}

Model pickup(const std::string& name) {
    Model m = single(name);
    if (name == "coin") {
        int gold = m.material(metal("gold", {1, 0.8f, 0.15f}));
        // The disc's axis is x, so the turn about y shows face and edge by turns.
        prism(m.geometry(0, gold), {-0.05f, 0, 0}, {0.05f, 0, 0}, 0.3f, 0.3f, 12, {1, 1, 1}, 0.02f);
        panel(m.geometry(0, gold), {0.05f, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.16f, 0.3f,
              {0.85f, 0.6f, 0.1f});
    } else {
        ball(m.geometry(0, m.material(glow("orb", {0.3f, 1, 0.6f}))), {0, 0.1f, 0}, 0.25f,
             {1, 1, 1});
        prism(m.geometry(0, m.material(metal("stand", {0.5f, 0.52f, 0.55f}))), {0, -0.4f, 0},
              {0, -0.15f, 0}, 0.28f, 0.18f, 8, {1, 1, 1}, 0.03f);
    }
    spin(m);
    return m;
}

} // namespace gs::models
