// The action-RPG kit's statuses of characters and bullets.

#include "platform/status.h"

#include "platform/bullet_status.h"
#include "platform/log.h"
#include "platform/world.h"

#include <vector>

namespace gs {

GS_COMPONENT(Status);
GS_COMPONENT(BulletStatus);

// Health is not clamped: it may go below zero, and a negative amount adds to it. Damage after
// death still lowers it, but die then returns at once.
void Status::applyDamage(int amount) {
    health -= amount;
    if (health <= 0) die();
}

void Status::die() {
    if (dead_) return;
    // Set before beforeDeath, so damage dealt from there cannot start a second death.
    dead_ = true;
    beforeDeath();
    GameObject& self = gameObject();
    // Read before the destroy, because deathBody is placed where the character stood.
    Vec3 position = self.transform().position();
    Quat rotation = self.transform().rotation();
    log().info(self.name() + " died");
    world().destroy(self);
    if (deathBody) world().instantiate(deathBody, position, rotation);
}

namespace {
void collectStatuses(GameObject& o, std::vector<Ref<Status>>& out) {
    // An inactive object is skipped together with everything below it.
    if (!o.activeInHierarchy()) return;
    for (Status* s : o.getComponents<Status>())
        out.emplace_back(s);
    for (GameObject* child : o.children())
        collectStatuses(*child, out);
}
} // namespace

int BulletStatus::explosionDamage() {
    // Gathered before any damage is dealt, since a death destroys objects and may add a body while
    // the tree is being walked. The loop below skips refs whose status has gone by then.
    std::vector<Ref<Status>> all;
    for (GameObject* root : world().roots())
        collectStatuses(*root, all);
    Vec3 at = transform().position();
    int hit = 0;
    for (const Ref<Status>& r : all) {
        Status* s = r.get();
        if (!s || &s->gameObject() == &gameObject() || s->dead()) continue;
        // Measured from position to position, not to a collider's edge; a status exactly at the
        // radius is hit.
        if (distance(s->transform().position(), at) > explosionRadius) continue;
        s->applyDamage(damage);
        ++hit;
    }
    return hit;
}

} // namespace gs
