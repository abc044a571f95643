/*
 * Builds a jointed figure from the sizes and colours in a Build. The skeleton comes first, because
 * the drawing functions and the clips address its nodes by index; the body is then drawn node by
 * node about each pivot, and the clips turn, shift or scale those nodes. Lengths mostly follow the
 * Build, while clip angles are the same for each figure. Clips come after the skeleton also
 * because shift reads rest positions from the model.
 */
#include "models/humanoid.h"

#include "models/clips.h"
#include "models/palette.h"

namespace gs::models {
namespace {

constexpr Vec3 kPitch{1, 0, 0}, kRoll{0, 0, 1};

// Indices into the model's nodes, as returned by Model::node.
struct Skeleton {
    int root, hips, torso, head, armL, armR, fistL, fistR, legL, legR;
};

// Material indices, shared by all the drawing functions of one figure.
struct Paints {
    int paint, metal, glow;
};

void buildTorso(Model& m, const Skeleton& s, const Build& b, Paints p) {
    Geometry& g = m.geometry(s.torso, p.paint);
    // For a torso 1.0 high this box spans 0.1 to 1.0 above the pivot. The dark waist below it
    // spans -0.1 to 0.2, so the two overlap and leave no gap.
    bevelBox(g, {0, b.torsoHeight * 0.55f, 0}, {b.torsoWidth, b.torsoHeight * 0.9f, b.torsoDepth},
             0.08f, b.main);
    bevelBox(g, {0, b.torsoHeight * 0.05f, 0},
             {b.torsoWidth * 0.7f, b.torsoHeight * 0.3f, b.torsoDepth * 0.8f}, 0.05f, b.dark);
    panel(g, {0, b.torsoHeight * 0.6f, b.torsoDepth * 0.5f}, {0, 0, 1}, {0, 1, 0},
          b.torsoWidth * 0.5f, b.torsoHeight * 0.35f, b.accent);
    // The pack is sunk a little into the back: with a depth of 0.7 it reaches from -0.305 to
    // -0.605, while the back lies at -0.35.
    if (b.backpack)
        bevelBox(g, {0, b.torsoHeight * 0.55f, -b.torsoDepth * 0.65f},
                 {b.torsoWidth * 0.6f, b.torsoHeight * 0.6f, 0.3f}, 0.05f, b.accent);
    // The disc stands 0.04 out from the chest, which puts it in front of the accent panel.
    prism(m.geometry(s.torso, p.glow), {0, b.torsoHeight * 0.62f, b.torsoDepth * 0.5f},
          {0, b.torsoHeight * 0.62f, b.torsoDepth * 0.5f + 0.04f}, 0.09f, 0.09f, 6, {1, 1, 1});
}

void buildHead(Model& m, const Skeleton& s, const Build& b, Paints p) {
    float h = b.headSize;
    // g is used again after the glow geometry is fetched below, so Model::geometry must not
    // invalidate references it gave out earlier.
    Geometry& g = m.geometry(s.head, p.paint);
    // The head box reaches 1.05 of the head size, so horns and antennae that start at 1.0 are
    // rooted inside it.
    bevelBox(g, {0, h * 0.55f, 0}, {h * 1.1f, h, h}, 0.06f, b.accent);
    bevelBox(g, {0, h * 0.1f, 0}, {h * 0.5f, h * 0.3f, h * 0.5f}, 0.02f, b.dark);
    bevelBox(m.geometry(s.head, p.glow), {0, h * 0.6f, h * 0.5f}, {h * 0.9f, h * 0.2f, 0.06f},
             0.02f, {1, 1, 1});
    if (b.horns)
        for (float side : {-1.0f, 1.0f})
            prism(g, {side * h * 0.45f, h, 0}, {side * h * 0.8f, h * 1.6f, -h * 0.2f}, 0.09f, 0, 5,
                  b.accent);
    if (b.fin) bevelBox(g, {0, h * 1.15f, -h * 0.05f}, {0.08f, h * 0.35f, h * 0.9f}, 0.02f, b.main);
    if (b.antennae)
        for (float side : {-1.0f, 1.0f})
            prism(m.geometry(s.head, p.metal), {side * h * 0.4f, h, 0},
                  {side * h * 0.5f, h * 1.7f, 0}, 0.03f, 0.02f, 4, b.accent);
}

// `side` is -1 for the left arm and 1 for the right. It pushes the shoulder block outwards and
// decides which fist holds the gun.
void buildArm(Model& m, int arm, int fist, float side, const Build& b, Paints p) {
    Geometry& g = m.geometry(arm, p.paint);
    float s = b.shoulderSize;
    bevelBox(g, {side * 0.05f, 0, 0}, {s * 1.2f, s, s * 1.1f}, 0.07f, b.main);
    // The rod ends at -armLength, exactly where the skeleton puts the fist's pivot, so the two
    // must change together.
    prism(m.geometry(arm, p.metal), {0, -s * 0.4f, 0}, {0, -b.armLength, 0}, 0.11f, 0.1f, 6,
          b.accent);
    // The top of the fist lies slightly above its pivot and covers the end of the rod.
    bevelBox(m.geometry(fist, p.paint), {0, -b.fistSize * 0.45f, 0},
             {b.fistSize, b.fistSize, b.fistSize * 1.1f}, 0.06f, b.main);
    if (b.gun && side > 0)
        bevelBox(m.geometry(fist, p.metal), {0, -b.fistSize * 0.5f, 0.35f}, {0.12f, 0.12f, 0.7f},
                 0.02f, b.dark);
}

void buildLeg(Model& m, int leg, const Build& b, Paints p) {
    float l = b.legLength;
    Geometry& g = m.geometry(leg, p.paint);
    bevelBox(g, {0, -l * 0.35f, 0}, {0.3f, l * 0.6f, 0.32f}, 0.05f, b.accent);
    // The foot's centre at 0.85 and half height of 0.15 put the sole exactly one leg length below
    // the hip.
    bevelBox(g, {0, -l * 0.85f, 0.06f}, {0.36f, l * 0.3f, 0.5f}, 0.06f, b.main);
    prism(m.geometry(leg, p.metal), {-0.16f, -l * 0.1f, 0}, {0.16f, -l * 0.1f, 0}, 0.1f, 0.1f, 6,
          b.dark);
}

Skeleton skeleton(Model& m, const Build& b) {
    Skeleton s{};
    s.root = m.node("root", -1, {});
    // Raising the hips by the leg length sets the soles at y 0, on the ground.
    s.hips = m.node("hips", s.root, {0, b.legLength, 0});
    s.torso = m.node("torso", s.hips, {0, 0.05f, 0});
    s.head = m.node("head", s.torso, {0, b.torsoHeight, 0});
    float shoulderY = b.torsoHeight * 0.85f;
    // Left is negative x. Arms and head hang from the torso and legs from the hips, so a leaning
    // torso leaves the legs alone.
    s.armL = m.node("arm_l", s.torso, {-b.shoulderWidth * 0.5f, shoulderY, 0});
    s.armR = m.node("arm_r", s.torso, {b.shoulderWidth * 0.5f, shoulderY, 0});
    s.fistL = m.node("fist_l", s.armL, {0, -b.armLength, 0});
    s.fistR = m.node("fist_r", s.armR, {0, -b.armLength, 0});
    s.legL = m.node("leg_l", s.hips, {-0.22f, 0, 0});
    s.legR = m.node("leg_r", s.hips, {0.22f, 0, 0});
    return s;
}

// Legs and arms swinging in opposition: `legs` and `arms` in degrees, over `period` seconds.
Clip stride(const char* name, const Skeleton& s, const Model& m, float period, float legs,
            float arms, float lean, float bob) {
    // Five keys at quarter periods, the last pose equal to the first, so the clip loops without a
    // jump.
    std::vector<float> t{0, period * 0.25f, period * 0.5f, period * 0.75f, period};
    Clip c{name, {}};
    c.channels.push_back(swing(s.legL, kPitch, t, {legs, 0, -legs, 0, legs}));
    c.channels.push_back(swing(s.legR, kPitch, t, {-legs, 0, legs, 0, -legs}));
    // Each arm swings against the leg on its own side and with the opposite one.
    c.channels.push_back(swing(s.armL, kPitch, t, {-arms, 0, arms, 0, -arms}));
    c.channels.push_back(swing(s.armR, kPitch, t, {arms, 0, -arms, 0, arms}));
    // Equal keys hold the torso at a steady lean for the whole clip.
    c.channels.push_back(swing(s.torso, kPitch, t, {lean, lean, lean, lean, lean}));
    // The hips are highest at the quarter and three-quarter marks, when both legs pass through 0
    // degrees, so they rise twice per period.
    c.channels.push_back(
        shift(m, s.hips, t, {{0, 0, 0}, {0, bob, 0}, {0, 0, 0}, {0, bob, 0}, {0, 0, 0}}));
    return c;
}

void addClips(Model& m, const Skeleton& s) {
    Clip idle{"idle", {}};
    idle.channels.push_back(shift(m, s.hips, {0, 1, 2}, {{0, 0, 0}, {0, -0.03f, 0}, {0, 0, 0}}));
    // The arms take opposite signs about the roll axis, which makes the pose symmetrical.
    idle.channels.push_back(swing(s.armL, kRoll, {0, 1, 2}, {-4, -7, -4}));
    idle.channels.push_back(swing(s.armR, kRoll, {0, 1, 2}, {4, 7, 4}));
    m.clips.push_back(idle);
    m.clips.push_back(stride("walk", s, m, 1.0f, 28, 22, 4, 0.04f));
    m.clips.push_back(stride("run", s, m, 0.6f, 50, 45, 14, 0.08f));

    Clip jump{"jump", {}};
    std::vector<float> jt{0, 0.15f, 0.5f};
    // Unlike idle, this clip ends away from the rest pose.
    jump.channels.push_back(swing(s.legL, kPitch, jt, {0, 35, 20}));
    jump.channels.push_back(swing(s.legR, kPitch, jt, {0, -20, -10}));
    jump.channels.push_back(swing(s.armL, kRoll, jt, {0, -60, -45}));
    jump.channels.push_back(swing(s.armR, kRoll, jt, {0, 60, 45}));
    m.clips.push_back(jump);

    Clip fire{"fire", {}};
    std::vector<float> ft{0, 0.05f, 0.15f, 0.3f};
    // The arms start and end at the same angle, so one shot can follow another without the arms
    // dropping between them.
    fire.channels.push_back(swing(s.armR, kPitch, ft, {-80, -95, -85, -80}));
    fire.channels.push_back(swing(s.armL, kPitch, ft, {-30, -35, -30, -30}));
    fire.channels.push_back(swing(s.torso, kPitch, ft, {0, -5, -2, 0}));
    m.clips.push_back(fire);

    Clip hit{"hit", {}};
    std::vector<float> ht{0, 0.1f, 0.4f};
    hit.channels.push_back(swing(s.torso, kPitch, ht, {0, -22, 0}));
    hit.channels.push_back(swing(s.head, kPitch, ht, {0, -15, 0}));
    m.clips.push_back(hit);

    Clip death{"death", {}};
    std::vector<float> dt{0, 0.3f, 0.8f, 1.2f};
    // Turning the root takes the whole figure over about a point on the ground between the feet.
    // The last key stays at -90, so it ends lying down.
    death.channels.push_back(swing(s.root, kPitch, dt, {0, -20, -85, -90}));
    death.channels.push_back(swing(s.legL, kPitch, dt, {0, 20, 10, 10}));
    death.channels.push_back(swing(s.armL, kRoll, dt, {0, -40, -80, -80}));
    death.channels.push_back(swing(s.armR, kRoll, dt, {0, 40, 80, 80}));
    m.clips.push_back(death);

    // Limbs fold into the torso and the head sinks: the change into a vehicle.
    Clip fold{"fold", {}};
    std::vector<float> ot{0, 0.25f, 0.5f};
    // Scaling works about the pivot, so each limb shrinks towards its shoulder or hip, and a fist
    // shrinks with its arm. The arms also have rotation channels below, which is allowed because
    // the paths differ.
    for (int limb : {s.armL, s.armR, s.legL, s.legR})
        fold.channels.push_back(grow(limb, ot, {1, 0.6f, 0.15f}));
    fold.channels.push_back(swing(s.armL, kPitch, ot, {0, -90, -170}));
    fold.channels.push_back(swing(s.armR, kPitch, ot, {0, -90, -170}));
    fold.channels.push_back(shift(m, s.head, ot, {{0, 0, 0}, {0, -0.2f, 0}, {0, -0.45f, 0}}));
    // Arms and head inherit this scale as children of the torso: an arm ends at 0.15 times 0.7,
    // about 0.105 of its size, while a leg, hung from the hips, stays at 0.15.
    fold.channels.push_back(grow(s.torso, ot, {1, 0.9f, 0.7f}));
    m.clips.push_back(fold);
}

} // namespace

Model humanoid(const std::string& name, const Build& b) {
    Model m;
    m.name = name;
    // Paint and metal are white so that the colours given to each face show as they are; the glow
    // takes its colour from the Build.
    Paints p{m.material(paint("paint", {1, 1, 1})), m.material(metal("metal", {1, 1, 1})),
             m.material(glow("glow", b.glow))};
    Skeleton s = skeleton(m, b);
    buildTorso(m, s, b, p);
    buildHead(m, s, b, p);
    // The sign must match the side on which the skeleton placed the arm.
    buildArm(m, s.armL, s.fistL, -1, b, p);
    buildArm(m, s.armR, s.fistR, 1, b, p);
    buildLeg(m, s.legL, b, p);
    buildLeg(m, s.legR, b, p);
    addClips(m, s);
    return m;
}

} // namespace gs::models
