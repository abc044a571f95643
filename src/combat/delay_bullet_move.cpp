/*
 * Holds a bullet still, then moves it through its transform each frame until its time runs out or
 * it enters a wall. Awake is a routine whose end sets `moving`, which Update waits for.
 */
#include "combat/delay_bullet_move.h"

#include "platform/bullet_status.h"
#include "platform/rigidbody.h"

namespace gs {

GS_COMPONENT(DelayBulletMove);

Routine DelayBulletMove::Awake() {
    // A status replaces the effect set on this component, even when its own is empty.
    if (auto* status = getComponent<BulletStatus>()) hitEffect = status->hitEffect;
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = true;
    co_await WaitForSeconds{delay};
    moving = true;
    // Counted from the end of the delay: with the defaults, 1 s + 1 s after Awake.
    world().destroy(gameObject(), duration);
}

void DelayBulletMove::Update() {
    if (!moving) return;
    Vec3 direction = transform().rotation() * relativeDirection;
    transform().translate(direction * (speed * time().deltaTime()));
}

void DelayBulletMove::OnTriggerEnter(GameObject& other) {
    // One burst: a bullet touching two walls in one step leaves one effect.
    if (burst_ || !other.compareTag("Wall")) return;
    burst_ = true;
    if (hitEffect) world().instantiate(hitEffect, transform().position(), transform().rotation());
    if (auto* status = getComponent<BulletStatus>())
        if (status->explodeOnHit) status->explosionDamage();
    world().destroy(gameObject());
}

} // namespace gs
