#pragma once
// Keyframe helpers: clips are built from a few keys per node, sampled linearly.

#include "models/model.h"

namespace gs::models {

// A rotation channel about `axis`: one angle (degrees) per time.
Channel swing(int node, Vec3 axis, std::vector<float> times, std::vector<float> degrees);
// A translation channel from the node's rest position plus one offset per time.
Channel shift(const Model& m, int node, std::vector<float> times, std::vector<Vec3> offsets);
// A uniform scale channel, one factor per time.
Channel grow(int node, std::vector<float> times, std::vector<float> factors);

} // namespace gs::models
