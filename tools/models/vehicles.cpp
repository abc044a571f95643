/*
 * Builds cars and buses from one recipe with different sizes and colours. vehicle() makes the
 * materials, a root and a body node, hangs the shell on the body, and ends with wheels(), which
 * adds the wheel nodes under the root and the clip that turns them. Shell heights are measured
 * from the body node, itself raised to 0.9 of the wheel radius. The front is +z.
 */
#include "models/catalogue.h"
#include "models/clips.h"
#include "models/palette.h"

namespace gs::models {
namespace {

struct Shape {
    float length, width, bodyHeight, cabinHeight, wheelRadius;
    bool bus;
};

// Four wheels, each its own node so the drive clip can turn them.
void wheels(Model& m, int root, const Shape& s, int tyre) {
    // For the car (4.2 by 2.0, radius 0.42) this gives x = 0.85 and z = 2.1 - 0.546 = 1.554.
    float x = s.width * 0.5f - 0.15f, z = s.length * 0.5f - s.wheelRadius * 1.3f;
    Clip drive{"drive", {}};
    const char* names[4] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
    for (int i = 0; i < 4; ++i) {
        float sx = (i % 2) ? 1.0f : -1.0f, sz = i < 2 ? 1.0f : -1.0f;
        // An axle at wheelRadius puts the tyre's bottom at y = 0. The wheel is modelled round its
        // node's origin, so turning the node turns it on its axle.
        int w = m.node(names[i], root, {sx * x, s.wheelRadius, sz * z});
        wheel(m.geometry(w, tyre), {}, s.wheelRadius, 0.32f, kTyre, {0.7f, 0.7f, 0.72f});
        // The middle key gives the turn its path, as 0 and 360 degrees are the same orientation.
        drive.channels.push_back(swing(w, {1, 0, 0}, {0, 0.25f, 0.5f}, {0, 180, 360}));
    }
    m.clips.push_back(drive);
}

Model vehicle(const std::string& name, const Shape& s, Rgb main, Rgb accent, Rgb glowColour) {
    Model m;
    m.name = name;
    int paintM = m.material(paint("paint", {1, 1, 1}, 0.3f, 0.3f));
    int glassM = m.material(paint("glass", kGlass, 0.1f, 0.5f));
    int metalM = m.material(metal("metal", {1, 1, 1}));
    int glowM = m.material(glow("glow", glowColour));
    int tyreM = m.material(paint("tyre", {1, 1, 1}, 0.9f, 0));
    int root = m.node("root", -1, {});
    int body = m.node("body", root, {0, s.wheelRadius * 0.9f, 0});
    Geometry& g = m.geometry(body, paintM);
    float L = s.length, W = s.width, H = s.bodyHeight;
    bevelBox(g, {0, H * 0.5f, 0}, {W, H, L}, 0.12f, main);
    // Cabin: set back on a car, the whole length on a bus.
    float cabinL = s.bus ? L * 0.92f : L * 0.45f;
    // On the car this is -0.336, so its 1.89 long cabin runs from -1.281 to 0.609.
    float cabinZ = s.bus ? 0 : -L * 0.08f;
    bevelBox(m.geometry(body, glassM), {0, H + s.cabinHeight * 0.5f, cabinZ},
             {W * (s.bus ? 0.98f : 0.82f), s.cabinHeight, cabinL}, 0.1f, {1, 1, 1});
    if (s.bus) {
        bevelBox(g, {0, H + s.cabinHeight + 0.08f, 0}, {W, 0.16f, L}, 0.06f, accent);
        // Pillars over the side glass: with L = 8 they stand at z = -2.18, -0.74, 0.70, 2.14 and
        // 3.58, the last just inside the cabin's end at 3.68. The 0.7 does not scale with L, so
        // check the placing if the length changes.
        for (int i = 0; i < 5; ++i)
            for (float side : {-1.0f, 1.0f})
                panel(
                    g,
                    {side * W * 0.49f, H + s.cabinHeight * 0.5f, -L * 0.36f + i * L * 0.18f + 0.7f},
                    {side, 0, 0}, {0, 1, 0}, 0.12f, s.cabinHeight, main);
    } else {
        bevelBox(g, {0, H + 0.05f, L * 0.45f}, {W * 0.9f, 0.1f, 0.3f}, 0.03f, accent);
        bevelBox(g, {0, H + 0.35f, -L * 0.47f}, {W * 0.95f, 0.06f, 0.35f}, 0.02f, accent);
        // Here side is the strut's x itself, not a sign.
        for (float side : {-0.3f, 0.3f})
            bevelBox(g, {side, H + 0.18f, -L * 0.47f}, {0.06f, 0.34f, 0.1f}, 0.01f, accent);
    }
    // Stripe decal along both sides and the bumper.
    for (float side : {-1.0f, 1.0f})
        panel(g, {side * W * 0.5f, H * 0.55f, 0}, {side, 0, 0}, {0, 1, 0}, L * 0.8f, 0.14f, accent);
    bevelBox(m.geometry(body, metalM), {0, H * 0.25f, L * 0.5f + 0.08f}, {W * 0.95f, 0.22f, 0.18f},
             0.05f, {0.6f, 0.6f, 0.62f});
    // Head lamps and the guns' muzzles.
    for (float side : {-1.0f, 1.0f}) {
        bevelBox(m.geometry(body, glowM), {side * W * 0.35f, H * 0.65f, L * 0.5f},
                 {0.3f, 0.12f, 0.04f}, 0.01f, {1, 1, 1});
        prism(m.geometry(body, metalM), {side * W * 0.3f, H + 0.05f, L * 0.3f},
              {side * W * 0.3f, H + 0.05f, L * 0.5f + 0.35f}, 0.07f, 0.07f, 6,
              {0.25f, 0.25f, 0.27f});
    }
    // Adding nodes can reallocate the node list, so geometry references taken above must not be
    // used after this call.
    wheels(m, root, s, tyreM);
    return m;
}

constexpr Shape kCar{4.2f, 2.0f, 0.55f, 0.5f, 0.42f, false};
constexpr Shape kBus{8.0f, 2.6f, 1.0f, 1.3f, 0.5f, true};

} // namespace

Model car(int robot) {
    Livery l = robotLivery(robot);
    return vehicle("car" + std::to_string(robot), kCar, l.main, l.accent, l.glow);
}

Model bus(int robot) {
    Livery l = robotLivery(robot);
    return vehicle("bus" + std::to_string(robot), kBus, l.main, l.accent, l.glow);
}

Model enemyCar() {
    return vehicle("enemy_car", kCar, {0.3f, 0.32f, 0.34f}, kDanger, kDangerRed);
}

} // namespace gs::models
