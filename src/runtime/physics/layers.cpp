/*
 * Translates collision layers from names and stored numbers, and decides which of them pair.
 */
#include "runtime/physics/layers.h"

namespace gs::physics {

std::optional<Layer> layerNamed(std::string_view name) {
    if (name == "Default") return Layer::Default;
    if (name == "Enemy") return Layer::Enemy;
    if (name == "EnemyShot") return Layer::EnemyShot;
    return std::nullopt;
}

// Written out by hand, so a layer added to layerNamed has to be added here too.
const char* layerNames() {
    return "\"Default\", \"Enemy\" and \"EnemyShot\"";
}

bool layersPair(Layer a, Layer b) {
    // Enemy with EnemyShot gives false, Enemy with Default gives true.
    return a == Layer::Default || b == Layer::Default;
}

Layer layerOfIndex(int index) {
    return index == static_cast<int>(Layer::Enemy)       ? Layer::Enemy
           : index == static_cast<int>(Layer::EnemyShot) ? Layer::EnemyShot
                                                         : Layer::Default;
}

} // namespace gs::physics
