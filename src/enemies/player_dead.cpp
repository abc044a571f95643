/*
 * Entering water spawns the effect even when no CharacterHealth is found, and yes then turns away
 * later entries.
 */
#include "enemies/player_dead.h"

#include "platform/character_health.h"

namespace gs {

GS_COMPONENT(PlayerDead);

void PlayerDead::OnTriggerEnter(GameObject& other) {
    if (yes || !other.compareTag("Water")) return;
    if (auto* health = getComponent<CharacterHealth>()) health->setHealth(0);
    world().instantiate(DeathParticle, transform().position(), Quat::identity());
    yes = true;
}

} // namespace gs
