/*
 * Each item reacts to a player body entering, applies its effect and destroys its own object.
 * Recover_Health and Blast_Trigger report through static state, while vHealthItem works directly
 * on the CharacterHealth found on the body or its parents.
 */
#include "enemies/pickups.h"

#include "enemies/player_tags.h"
#include "flow/scene_objects.h"
#include "flow/vGameController.h"
#include "platform/character_health.h"

#include <algorithm>

namespace gs {

bool Recover_Health::Recover_health = false;
GS_STATIC(Recover_Health, Recover_health);
GS_COMPONENT(Recover_Health);
GS_COMPONENT(vHealthItem);
GS_COMPONENT(Blast_Trigger);

void Recover_Health::OnTriggerEnter(GameObject& other) {
    if (!tags::isPlayer(other)) return;
    Recover_health = true;
    world().destroy(gameObject());
}

void vHealthItem::OnTriggerEnter(GameObject& other) {
    if (taken_ || !tags::isPlayer(other)) return;
    auto* health = other.getComponentInParent<CharacterHealth>();
    if (!health) return;
    int top = std::max(0, health->maxHealth);
    int healed = std::clamp(static_cast<int>(value), 0, top);
    // With a maximum of 100 and a value of 50, a body at 30 goes to 50, while one at 60 returns
    // here and the item stays available.
    if (health->currentHealth() >= static_cast<float>(top) ||
        static_cast<float>(healed) <= health->currentHealth())
        return;
    health->setHealth(healed);
    taken_ = true;
    world().destroy(gameObject());
}

void Blast_Trigger::OnTriggerEnter(GameObject& other) {
    if (fired_ || !tags::isPlayer(other)) return;
    // Set before the effects, so a further entry cannot raise the kill count again.
    fired_ = true;
    scene::setActive(On_Object, true);
    if (Blast_particles) Blast_particles->play();
    if (Blast_particle1) Blast_particle1->play();
    if (blast) blast->play();
    ++vGameController::kill;
    vGameController::Check_MComplete = true;
    if (Off_Object) world().destroy(*Off_Object);
    world().destroy(gameObject());
}

} // namespace gs
