#pragma once
// The order of callbacks across a hierarchy, in one place:
// - activation goes parents first: each component gets Awake (first time) then OnEnable;
// - deactivation goes parents first: OnDisable, and the object's routines stop;
// - Start runs before a component's first FixedUpdate, Update or LateUpdate (pending starts
//   are flushed at the beginning of each pass), once, while it is active and enabled; a
//   component joins the pass lists when it starts, so the passes call only started ones;
// - destruction deactivates the tree (OnDisable), then runs OnDestroy children first.
// A component added during a pass is not called by that pass.

#include "platform/object.h"

namespace gs {

class WorldImpl;

class Lifecycle {
public:
    // Recomputes activeInHierarchy below `object` after an activation change or re-parent.
    static void refreshActive(WorldImpl& w, GameObject& object);
    // A component was just added to its object.
    static void componentAdded(WorldImpl& w, Component& c);
    static void setEnabled(WorldImpl& w, Component& c, bool enabled);
    static void runStart(WorldImpl& w, Component& c);
    // OnDisable and OnDestroy as owed; the caller frees the component afterwards.
    static void tearDown(WorldImpl& w, Component& c);

private:
    static void becameActive(WorldImpl& w, GameObject& object);
    static void becameInactive(WorldImpl& w, GameObject& object);
    static void awake(Component& c);
    static void enable(WorldImpl& w, Component& c);
    static void disable(WorldImpl& w, Component& c);
    static void addToPasses(WorldImpl& w, Component& c);
    static void removeFromPasses(WorldImpl& w, Component& c);
};

} // namespace gs
