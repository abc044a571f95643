/*
 * Fills in a Build for each walking figure and hands it to humanoid, which does the modelling. A
 * field that a function leaves alone keeps Build's own default, so each one sets just what makes
 * its figure different.
 */
#include "models/catalogue.h"
#include "models/humanoid.h"
#include "models/palette.h"

namespace gs::models {

// Four silhouettes: 0 the all-rounder, 1 broad shoulders with antennae, 2 squat with huge
// fists, 3 tall and slim with a head fin.
Model robot(int robot) {
    Livery l = robotLivery(robot);
    Build b;
    b.main = l.main;
    b.accent = l.accent;
    b.glow = l.glow;
    switch (robot) {
    case 1:
        b.shoulderWidth = 1.6f;
        b.shoulderSize = 0.55f;
        b.torsoWidth = 1.0f;
        b.antennae = true;
        break;
    case 2:
        b.legLength = 0.65f;
        b.torsoWidth = 1.1f;
        b.torsoDepth = 0.7f;
        b.fistSize = 0.5f;
        b.armLength = 0.7f;
        b.backpack = true;
        break;
    case 3:
        b.legLength = 0.95f;
        b.torsoWidth = 0.75f;
        b.torsoHeight = 0.75f;
        b.shoulderWidth = 1.15f;
        b.shoulderSize = 0.36f;
        b.armLength = 0.85f;
        b.fin = true;
        break;
    // Robot 0 lands here, as does a number outside 1 to 3, and keeps the default proportions.
    default:
        break;
    }
    return humanoid("robot" + std::to_string(robot), b);
}

Model soldier(bool bonus) {
    Build b;
    // The bonus soldier differs in this colour, the backpack and the model name; the proportions
    // are shared.
    b.main = bonus ? Rgb{0.45f, 0.33f, 0.2f} : Rgb{0.36f, 0.4f, 0.33f};
    b.accent = {0.5f, 0.52f, 0.5f};
    b.dark = {0.15f, 0.15f, 0.15f};
    b.glow = kDanger;
    b.shoulderWidth = 1.05f;
    b.shoulderSize = 0.3f;
    b.torsoWidth = 0.75f;
    b.fistSize = 0.26f;
    b.headSize = 0.38f;
    b.gun = true;
    b.backpack = bonus;
    return humanoid(bonus ? "soldier_bonus" : "soldier", b);
}

Model monster() {
    Build b;
    b.main = {0.38f, 0.26f, 0.4f};
    b.accent = {0.28f, 0.24f, 0.26f};
    b.dark = {0.12f, 0.1f, 0.12f};
    b.glow = kDangerRed;
    b.legLength = 0.9f;
    b.torsoWidth = 1.4f;
    b.torsoHeight = 1.0f;
    b.torsoDepth = 0.9f;
    // Half of 1.9 puts each arm pivot 0.95 from the middle. The shoulder block, 0.72 wide and
    // pushed 0.05 outwards, starts at 0.64, inside the torso's half width of 0.7, so no gap shows.
    b.shoulderWidth = 1.9f;
    b.shoulderSize = 0.6f;
    b.armLength = 1.1f;
    b.fistSize = 0.55f;
    b.headSize = 0.5f;
    b.horns = true;
    return humanoid("monster", b);
}

} // namespace gs::models
