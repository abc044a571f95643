#pragma once
// A soldier taking cover (on a character-kit enemy, beside its AI controller): when it is
// hurt but alive, it looks for a spot within `searchRadius` that the robot (tag "Player")
// cannot see (something solid between the robot's eyes and the spot's) and that it can walk
// to, nearest first; it goes there by an order to its AI, stays `hideTime` seconds after
// arriving, then returns to the fight. Hurt again while hiding, it stays the full time from
// then. Without such a spot it fights on where it is.

#include "platform/behaviour.h"

#include <optional>

namespace gs {

struct TakeCover : Behaviour {
    float searchRadius = 8;
    float hideTime = 3;
    float eyeHeight = 0.5f;

    void Awake();
    void Update();

    bool inCover() const { return phase_ != Phase::Fighting; }
    // The nearest hidden, reachable spot from here, or nothing.
    std::optional<Vec3> findCover(const GameObject& player) const;

    static void describe(Describe<TakeCover>& d) {
        using C = TakeCover;
        d.fields<&C::searchRadius, &C::hideTime, &C::eyeHeight>();
    }

private:
    enum class Phase { Fighting, Going, Hiding };
    bool hidden(const GameObject& player, Vec3 spot) const;
    Phase phase_ = Phase::Fighting;
    float lastHealth_ = 0;
    float hideLeft_ = 0;
};

} // namespace gs
