#pragma once
// Where a projectile hits something it leaves an impact effect: entering anything that takes
// hits (a body with the character kit's health, an action-RPG-kit monster, or a solid
// collider such as a wall) spawns `impactEffect` at the projectile's position, with zero
// rotation, removed `impactLifetime` seconds later. The player's own bodies (tags "Player",
// "Player1", "p2") and the triggers a projectile flies through (wakers, water, weapons lying
// about, other projectiles) show nothing. The projectile itself flies on: what the hit does is
// the receiver's business.

#include "platform/behaviour.h"
#include "platform/template.h"

namespace gs {

struct ProjectileImpact : Behaviour {
    Template impactEffect;
    float impactLifetime = 0.5f;

    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<ProjectileImpact>& d) {
        d.fields<&ProjectileImpact::impactEffect, &ProjectileImpact::impactLifetime>();
    }
};

namespace combat {
// Whether a projectile entering `other` has hit something (see ProjectileImpact).
bool takesHits(const GameObject& other);
} // namespace combat

} // namespace gs
