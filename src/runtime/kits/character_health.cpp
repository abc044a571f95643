/*
 * Keeps a character's health and announces its death. The setters here end in updateDead, which
 * compares the new health with the dead flag and, on the change from alive to dead, runs the bound
 * calls and then the listeners. Health back above zero clears the flag, so a later fall is
 * announced again.
 */
#include "platform/character_health.h"

#include "platform/animator.h"
#include "platform/log.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(CharacterHealth);

void CharacterHealth::setHealth(int value) {
    int top = std::max(0, maxHealth);
    currentHealth_ = static_cast<float>(std::clamp(value, 0, top));
    updateDead();
}

// Takes the value unclamped, unlike setHealth: it may end below zero or above maxHealth.
void CharacterHealth::setCurrentHealth(float value) {
    currentHealth_ = value;
    updateDead();
}

void CharacterHealth::takeDamage(float amount) {
    // A fatal blow raises the death in here, before onDamaged runs.
    setCurrentHealth(currentHealth_ - amount);
    onDamaged(amount);
}

void CharacterHealth::updateDead() {
    if (currentHealth_ > 0) {
        dead_ = false;
    } else if (!dead_) {
        // Set before the calls, so a listener that deals more damage does not raise the death
        // again.
        dead_ = true;
        raiseDeath();
    }
}

void CharacterHealth::raiseDeath() {
    // Copies: a listener may add listeners, or a call may change the bindings.
    std::vector<Call> calls = onDead;
    auto listeners = deathListeners_;
    Logger& logger = log();
    GameObject& self = gameObject();
    for (const Call& c : calls)
        gs::invoke(c, logger);
    for (auto& listener : listeners)
        listener(self);
}

bool strikeCharacter(GameObject& target, int damage, Component& striker) {
    auto* health = target.getComponent<CharacterHealth>();
    if (!health || health->isDead()) return false;
    // The cast drops the fraction: 10.5 health less 3 damage leaves 7, not 7.5.
    health->setHealth(static_cast<int>(health->currentHealth() - static_cast<float>(damage)));
    if (auto* anim = striker.getComponent<Animator>()) anim->setTrigger("Attack");
    return true;
}

} // namespace gs
