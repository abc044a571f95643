/*
 * Keeps the model's lists and hands out positions in them as the indices that parts, parents and
 * channels refer to.
 */
#include "models/model.h"

namespace gs::models {

// The name is the key: a second material with a known name gets the first one's index, and its own
// settings are dropped.
int Model::material(const Material& m) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == m.name) return static_cast<int>(i);
    materials.push_back(m);
    return static_cast<int>(materials.size() - 1);
}

int Model::node(const std::string& nodeName, int parent, Vec3 at) {
    Node n;
    n.name = nodeName;
    n.parent = parent;
    n.translation = at;
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size() - 1);
}

int Model::find(const std::string& nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

} // namespace gs::models
