#pragma once
// A model as the generator builds it: a node tree whose nodes carry geometry by material, the
// materials, and keyframe clips. Written out as glTF 2.0 by gltf_writer.h.

#include "models/geometry.h"

#include <map>
#include <string>
#include <vector>

namespace gs::models {

struct Material {
    std::string name;
    Rgb base{1, 1, 1};
    float metallic = 0;
    float roughness = 0.6f;
    Rgb emissive{0, 0, 0};
    float alpha = 1;
};

struct Node {
    std::string name;
    int parent = -1;
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::map<int, Geometry> parts; // by material index
};

enum class Path { Translation, Rotation, Scale };

struct Channel {
    int node = 0;
    Path path = Path::Rotation;
    std::vector<float> times;
    std::vector<Vec3> vectors; // translation or scale keys
    std::vector<Quat> rotations;
};

struct Clip {
    std::string name;
    std::vector<Channel> channels;
};

struct Model {
    std::string name;
    std::vector<Material> materials;
    std::vector<Node> nodes;
    std::vector<Clip> clips;

    int material(const Material& m);
    int node(const std::string& name, int parent, Vec3 at);
    Geometry& geometry(int node, int material) {
        return nodes[static_cast<std::size_t>(node)].parts[material];
    }
    int find(const std::string& nodeName) const;
};

} // namespace gs::models
