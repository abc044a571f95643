/*
 * Moves the shot forward by frame time and, when it enters something, chooses between flying on,
 * vanishing silently and vanishing with a sound.
 */
#include "enemies/enemy_shot.h"

#include "enemies/player_tags.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(EnemyShot);

namespace {
// Takes one non-trigger collider without a rigidbody, so trigger volumes and moving bodies other
// than players do not stop a shot.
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
    bool hurts = tags::isPlayer(other);
    if (!hurts && !standsStill(other)) return;
    // A one-shot outlives its source, so the shot can go at once.
    if (auto* sound = getComponent<AudioSource>(); sound && hurts) sound->playOneShot();
    world().destroy(gameObject());
}

} // namespace gs
