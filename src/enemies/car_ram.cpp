/*
 * Turns a trigger contact into damage on the touched body's health, after filtering by tag,
 * cooldown and life.
 */
#include "enemies/car_ram.h"

#include "enemies/player_tags.h"
#include "platform/character_health.h"

namespace gs {

GS_COMPONENT(CarRam);

void CarRam::OnTriggerEnter(GameObject& other) {
    if (!tags::isPlayer(other)) return;
    double now = time().time();
    if (now - lastHit_ < cooldown) return;
    auto* health = other.getComponentInParent<CharacterHealth>();
    if (!health || health->isDead()) return;
    // Set after the checks, so touching a dead body does not use up the cooldown.
    lastHit_ = now;
    health->setHealth(static_cast<int>(health->currentHealth()) - damage);
}

} // namespace gs
