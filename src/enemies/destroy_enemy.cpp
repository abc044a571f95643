/*
 * Polls the controller's health after each frame's updates and, at the first value of 0 or below,
 * starts the effect routine and the timed removal together.
 */
#include "enemies/destroy_enemy.h"

#include "enemies/enemy_lookup.h"

namespace gs {

GS_COMPONENT(destroy_enemy);

namespace {
constexpr double kEffectDelay = 1;
constexpr double kEffectLifetime = 4;
constexpr double kRemovalDelay = 5;
} // namespace

void destroy_enemy::Awake() {
    En_control = enemies::controllerOf(*this, "destroy_enemy");
}

void destroy_enemy::LateUpdate() {
    if (!En_control || En_control->currentHealth() > 0 || Shampi != 0) return;
    // Latches, so the frames until removal start no second effect.
    Shampi = 1;
    startRoutine(deathEffect());
    world().destroy(gameObject(), kRemovalDelay);
}

Routine destroy_enemy::deathEffect() {
    co_await WaitForSeconds{kEffectDelay};
    GameObject* effect =
        world().instantiate(EnemyDeadParticle, transform().position(), Quat::euler(90, 0, 0));
    // Gone about 1 + 4 = 5 seconds after the death, together with the enemy.
    if (effect) world().destroy(*effect, kEffectLifetime);
}

} // namespace gs
