/*
 * Turns short key lists into channels that each drive one property of one node. Values pair with
 * times by index, so both lists need the same length.
 */
#include "models/clips.h"

namespace gs::models {

Channel swing(int node, Vec3 axis, std::vector<float> times, std::vector<float> degrees) {
    Channel c;
    c.node = node;
    c.path = Path::Rotation;
    c.times = std::move(times);
    for (float d : degrees)
        c.rotations.push_back(Quat::axisAngle(axis, d));
    return c;
}

Channel shift(const Model& m, int node, std::vector<float> times, std::vector<Vec3> offsets) {
    Channel c;
    c.node = node;
    c.path = Path::Translation;
    c.times = std::move(times);
    // A translation key replaces the node's own translation, so the rest position goes into each
    // one: hips resting at y 0.95 with an offset of 0.04 get a key of 0.99.
    Vec3 rest = m.nodes[static_cast<std::size_t>(node)].translation;
    for (Vec3 o : offsets)
        c.vectors.push_back(rest + o);
    return c;
}

Channel grow(int node, std::vector<float> times, std::vector<float> factors) {
    Channel c;
    c.node = node;
    c.path = Path::Scale;
    c.times = std::move(times);
    for (float f : factors)
        c.vectors.push_back(Vec3{f, f, f});
    return c;
}

} // namespace gs::models
