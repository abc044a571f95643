#include "enemies/enemy_shot.h"

#include "enemies/player_tags.h"
#include "platform/collider.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(EnemyShot);

namespace {
bool standsStill(const GameObject& o) {
    for (const Collider* c : o.getComponents<Collider>())
        if (!c->isTrigger && !c->attachedRigidbody()) return true;
    return false;
}
} // namespace

void EnemyShot::Update() {
    transform().translate(transform().forward() * (speed * time().deltaTime()));
}

void EnemyShot::OnTriggerEnter(GameObject& other) {
    if (tags::isPlayer(other) || standsStill(other)) world().destroy(gameObject());
}

} // namespace gs
