#pragma once
// Two-legged bodies (the robots, the soldiers, the monster) on one skeleton: root, hips,
// torso, head, arms with fists, legs. Proportions and colours make each one.

#include "models/model.h"

namespace gs::models {

struct Build {
    float legLength = 0.8f;
    float torsoWidth = 0.9f, torsoHeight = 0.8f, torsoDepth = 0.55f;
    float shoulderWidth = 1.3f, shoulderSize = 0.42f;
    float armLength = 0.75f, fistSize = 0.34f;
    float headSize = 0.42f;
    bool horns = false, fin = false, antennae = false, backpack = false, gun = false;
    Rgb main, accent, dark{0.18f, 0.19f, 0.21f}, glow;
};

// Builds the body and its clips: idle, walk, run, jump, fire, hit, death, and fold.
Model humanoid(const std::string& name, const Build& b);

} // namespace gs::models
