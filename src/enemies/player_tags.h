#pragma once
// The tags the player's bodies carry: "Player" (the robot), "Player1" and "p2". A receiver or
// trigger that reacts to the player accepts all three unless it says otherwise.

#include "platform/object.h"

namespace gs::tags {

inline bool isPlayer(const GameObject& o) {
    return o.compareTag("Player") || o.compareTag("Player1") || o.compareTag("p2");
}

inline constexpr const char* Attack = "E_Plane";
inline constexpr const char* Weapon = "Weapon";
inline constexpr const char* Monster = "Enemy";

} // namespace gs::tags
