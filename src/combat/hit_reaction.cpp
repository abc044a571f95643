/*
 * Applies the effects of water and bullets to a health component, so bodies on foot and vehicles
 * share one rule.
 */
#include "combat/hit_reaction.h"

#include "platform/animator.h"
#include "platform/character_health.h"
#include "platform/world.h"

namespace gs::combat {

void hitReaction(CharacterHealth& body, const GameObject& other, const Template& deathEffect) {
    if (other.compareTag("Water")) {
        body.setCurrentHealth(0);
        if (deathEffect)
            body.world().instantiate(deathEffect, body.transform().position(), Quat::identity());
    }
    if (other.compareTag("Goli")) {
        // At 2 health this hands 2 - 3 = -1 to the setter.
        body.setCurrentHealth(body.currentHealth() - kGoliDamage);
        if (auto* anim = body.getComponent<Animator>()) anim->play("Hit Small Front");
    }
}

} // namespace gs::combat
