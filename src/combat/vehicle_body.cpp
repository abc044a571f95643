/*
 * Passes trigger contacts to the shared hit reaction when the vehicle carries health, and
 * otherwise ignores them.
 */
#include "combat/vehicle_body.h"

#include "combat/hit_reaction.h"
#include "platform/character_health.h"

namespace gs {

GS_COMPONENT(VehicleBody);

void VehicleBody::OnTriggerEnter(GameObject& other) {
    if (auto* health = getComponent<CharacterHealth>())
        combat::hitReaction(*health, other, DeathParticle);
}

} // namespace gs
