/*
 * Counts the active objects sharing a component's tag to remove a reloaded copy, and marks
 * survivors of scene loads.
 */
#include "flow/keep_alive.h"

#include "platform/world.h"

namespace gs::keep {

bool destroyIfTwin(Component& c) {
    GameObject& self = c.gameObject();
    if (c.world().findAllWithTag(self.tag()).size() < 2) return false;
    c.world().destroy(self);
    return true;
}

void surviveLoads(Component& c) {
    c.world().dontDestroyOnLoad(c.gameObject());
}

} // namespace gs::keep
