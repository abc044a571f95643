/*
 * Decides whether a projectile has hit something and, if so, leaves a short-lived effect there.
 */
#include "combat/projectile_impact.h"

#include "combat/power_pickups.h"
#include "platform/character_health.h"
#include "platform/collider.h"
#include "platform/status.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(ProjectileImpact);

bool combat::takesHits(const GameObject& other) {
    // Tested first, because a player body can carry health too and would otherwise count as a hit.
    if (isPlayerTag(other.tag())) return false;
    if (other.getComponent<CharacterHealth>() || other.getComponent<Status>()) return true;
    // One solid collider is enough, even beside triggers.
    for (const Collider* c : other.getComponents<Collider>())
        if (!c->isTrigger) return true;
    return false;
}

void ProjectileImpact::OnTriggerEnter(GameObject& other) {
    if (!impactEffect || !combat::takesHits(other)) return;
    GameObject* effect =
        world().instantiate(impactEffect, transform().position(), Quat::identity());
    if (effect) world().destroy(*effect, impactLifetime);
}

} // namespace gs
