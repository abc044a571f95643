/*
 * Keeps the minimap over the tagged object, and an item's icon over its target, by copying x and z
 * each frame while the moved transform keeps its own height.
 */
#include "platform/minimap.h"

#include "platform/world.h"

namespace gs {

GS_COMPONENT(Minimap);
GS_COMPONENT(MinimapItem);

void Minimap::LateUpdate() {
    GameObject* t = world().findWithTag("follow_this");
    // Looked up again each frame; when no object has the tag this becomes null and the map stays
    // where it was.
    target_ = t;
    if (!t) return;
    Vec3 at = t->transform().position();
    Transform& self = transform();
    self.setPosition({at.x, self.position().y, at.z});
    // Only the yaw is taken over, so the map keeps its own tilt.
    if (rotateWithTarget) {
        Vec3 e = self.eulerAngles();
        self.setEulerAngles({e.x, t->transform().eulerAngles().y, e.z});
    }
}

void MinimapItem::LateUpdate() {
    GameObject* i = icon.get();
    if (!i) return;
    GameObject* t = target_.get();
    if (!t) {
        if (i->activeSelf()) i->setActive(false);
        return;
    }
    Vec3 at = t->transform().position();
    i->transform().setPosition({at.x, i->transform().position().y, at.z});
}

} // namespace gs
