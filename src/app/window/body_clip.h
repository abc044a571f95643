#pragma once
// Which clip a model plays, from what its body does: dead bodies fall, a robot turning into a
// vehicle folds its limbs in, a fresh hit flinches, an attack fires, a body off the ground
// jumps, otherwise it runs, walks or stands by speed.

#include <string_view>

namespace gs {

struct BodyState {
    bool dead = false;
    bool grounded = true;
    float speed = 0;          // metres per second over the ground
    float sinceHit = 1e9f;    // seconds since a hit state was played
    float sinceAttack = 1e9f; // seconds since an attack started
    float sinceFold = 1e9f;   // seconds since the change into a vehicle began
};

inline constexpr float kWalkSpeed = 0.3f, kRunSpeed = 4.5f;
inline constexpr float kHitShown = 0.4f, kAttackShown = 0.3f, kFoldShown = 1.0f;
// The animator state the robot plays as it turns into a vehicle.
inline constexpr std::string_view kFoldState = "Giant2HandSlam";

// "death", "fold", "hit", "fire", "jump", "run", "walk" or "idle".
std::string_view bodyClip(const BodyState& s);
// Whether the clip repeats (death and hit hold their last key).
bool clipLoops(std::string_view clip);

} // namespace gs
