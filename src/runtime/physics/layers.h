#pragma once
// Collision layers: which colliders may pair at all, beyond the kinds of collision object.
//
// A crowd of enemies and their shots touch each other all the time, and nothing listens to
// those touches: an enemy's receivers react to the player's attacks and to the player, a
// shot reacts to the player and to static solids. Pairs among "Enemy" and "EnemyShot"
// colliders are therefore never made; either still pairs with everything else (the player,
// walls, kill zones, cars), so every touch that something reacts to still reports.

#include <optional>
#include <string_view>

namespace gs::physics {

enum class Layer : int { Default = 0, Enemy = 1, EnemyShot = 2 };

// The layer a collider's `layer` field names; nothing for a name that is no layer.
std::optional<Layer> layerNamed(std::string_view name);

// The names, for messages: "Default", "Enemy" and "EnemyShot".
const char* layerNames();

// Whether colliders of the two layers are paired (tested for contacts and overlaps).
bool layersPair(Layer a, Layer b);

// The layer Bullet keeps for a collision object (in its third user index; unset reads as
// Default).
Layer layerOfIndex(int index);

} // namespace gs::physics
