/*
 * The marker is polled late in each frame until `hogya` latches; a scene that sets it beforehand
 * keeps the switch from happening.
 */
#include "story/second_on.h"

#include "flow/scene_objects.h"
#include "platform/minimap.h"

namespace gs {

GS_COMPONENT(Second_On);

void Second_On::LateUpdate() {
    auto* item = getComponent<MinimapItem>();
    if (!item || item->hasTarget() || hogya) return;
    scene::setActive(Second_Enemy, true);
    hogya = true;
}

} // namespace gs
