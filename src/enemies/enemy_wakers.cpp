/*
 * Brings enemies in by two ways: switching on one already in the scene at a player's touch, or
 * copying a template on creation.
 */
#include "enemies/enemy_wakers.h"

#include "enemies/player_tags.h"
#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(BigEnemyActivation);
GS_COMPONENT(Instentiate_Enemy);

void BigEnemyActivation::Awake() {
    scene::setActive(BigEnemy, false);
}

void BigEnemyActivation::OnTriggerEnter(GameObject& other) {
    if (!tags::isPlayer(other)) return;
    world().destroy(gameObject());
    scene::setActive(BigEnemy, true);
}

void Instentiate_Enemy::Awake() {
    world().instantiate(Enemy, transform().position(), Quat::identity());
}

} // namespace gs
