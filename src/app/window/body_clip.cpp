/*
 * Picks a body's clip by testing its states in order of priority, so one both hit and firing shows
 * the hit, and tells which clips repeat.
 */
#include "app/window/body_clip.h"

namespace gs {

std::string_view bodyClip(const BodyState& s) {
    if (s.dead) return "death";
    if (s.sinceFold < kFoldShown) return "fold";
    if (s.sinceHit < kHitShown) return "hit";
    if (s.sinceAttack < kAttackShown) return "fire";
    if (!s.grounded) return "jump";
    if (s.speed >= kRunSpeed) return "run";
    if (s.speed >= kWalkSpeed) return "walk";
    return "idle";
}

bool clipLoops(std::string_view clip) {
    return clip != "death" && clip != "hit" && clip != "jump" && clip != "fire" && clip != "fold";
}

} // namespace gs
