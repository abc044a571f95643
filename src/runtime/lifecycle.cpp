/*
 * Carries activation, enabling, start and teardown through the object tree and keeps the lists of
 * per-pass calls in step. refreshActive finds a change and walks it down the tree, enabling or
 * disabling components on the way; enable queues a first start, flushStarts runs it and lists the
 * component, and runPass calls what is listed. Hooks may change the state midway, so it is checked
 * again after them. Removal leaves an empty entry that compactPasses closes up, which moves
 * entries and so must not happen inside a running pass.
 */
#include "runtime/lifecycle.h"

#include "platform/describe.h"
#include "runtime/world_impl.h"

namespace gs {

void Lifecycle::refreshActive(WorldImpl& w, GameObject& object) {
    bool should = object.activeSelf_ && !object.isTemplate_ && !object.destroyPending_ &&
                  (!object.parent_ || object.parent_->activeInHierarchy_);
    // An unchanged state ends the walk, as children depend only on this flag and their own.
    if (should == object.activeInHierarchy_) return;
    if (should)
        becameActive(w, object);
    else
        becameInactive(w, object);
}

void Lifecycle::becameActive(WorldImpl& w, GameObject& object) {
    object.activeInHierarchy_ = true;
    // Callbacks may add components or children, or deactivate this object again.
    size_t count = object.components_.size();
    // Components added by a callback lie past count and are left to componentAdded, which handles
    // them at once because the object is already marked active. The second test covers a list that
    // shrank.
    for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (c.destroyPending_) continue;
        if (!c.awakened_) awake(c);
        // Awake may have switched the object or the component off, or already enabled the
        // component through setEnabled.
        if (object.activeInHierarchy_ && c.enabled_ && !c.enableCalled_) enable(w, c);
    }
    std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        if (!object.activeInHierarchy_) return;
        if (child->parent_ == &object) refreshActive(w, *child);
    }
}

void Lifecycle::becameInactive(WorldImpl& w, GameObject& object) {
    // Cleared before the callbacks, so a setEnabled made from OnDisable only records its flag here
    // and enables nothing on this object.
    object.activeInHierarchy_ = false;
    size_t count = object.components_.size();
    for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_) disable(w, c);
        // Also reached by components that were already disabled: disabling one leaves its routines
        // running, deactivating its object stops them.
        w.scheduler.stopAll(c);
    }
    std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children)
        if (child->parent_ == &object && child->activeInHierarchy_) becameInactive(w, *child);
}

void Lifecycle::componentAdded(WorldImpl& w, Component& c) {
    GameObject& owner = *c.owner_;
    // On an inactive owner Awake waits for becameActive.
    if (!owner.activeInHierarchy_) return;
    awake(c);
    if (owner.activeInHierarchy_ && c.enabled_ && !c.enableCalled_) enable(w, c);
}

void Lifecycle::setEnabled(WorldImpl& w, Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // The recorded flag is acted on when the object becomes active.
    if (!c.owner_->activeInHierarchy_ || c.destroyPending_) return;
    if (enabled && !c.enableCalled_)
        enable(w, c);
    else if (!enabled && c.enableCalled_)
        disable(w, c);
}

void Lifecycle::awake(Component& c) {
    // Set before the hook, so an Awake that switches its object off and on is not run twice.
    c.awakened_ = true;
    if (auto f = c.type_->hooks.awake) f(c);
}

void Lifecycle::enable(WorldImpl& w, Component& c) {
    c.enableCalled_ = true;
    w.listEnabled(c);
    // A started component rejoins the passes directly. Others wait for flushStarts, and
    // startQueued_ stops a second entry when one is switched off and on before the flush.
    if (c.started_) {
        addToPasses(w, c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        w.startQueue.push_back(Ref<Component>(&c));
    }
    // Runs last, so an OnEnable that disables the component again finds it fully listed and
    // disable can undo that.
    if (auto f = c.type_->hooks.onEnable) f(c);
}

void Lifecycle::disable(WorldImpl& w, Component& c) {
    c.enableCalled_ = false;
    w.unlistEnabled(c);
    removeFromPasses(w, c);
    if (auto f = c.type_->hooks.onDisable) f(c);
}

void Lifecycle::runStart(WorldImpl& w, Component& c) {
    c.started_ = true;
    c.startQueued_ = false;
    // Listed before Start runs, so that a Start that switches the component off and on again
    // leaves it listed once.
    addToPasses(w, c);
    if (auto f = c.type_->hooks.start) f(c);
}

void Lifecycle::tearDown(WorldImpl& w, Component& c) {
    if (c.enableCalled_) disable(w, c);
    w.scheduler.stopAll(c);
    w.scheduler.cancelInvoke(c, {});
    // OnDestroy is owed only to a component that had its Awake; clearing the flag first keeps it
    // to one run.
    if (c.awakened_) {
        c.awakened_ = false;
        if (auto f = c.type_->hooks.onDestroy) {
            f(c);
            // Whatever OnDestroy started on the component goes with it.
            w.scheduler.stopAll(c);
            w.scheduler.cancelInvoke(c, {});
        }
    }
}

void Lifecycle::addToPasses(WorldImpl& w, Component& c) {
    const ComponentHooks& h = c.type_->hooks;
    // The order must match the values of Pass, which index this array, the lists and listSlot_
    // alike.
    void (*calls[])(Component&) = {h.fixedUpdate, h.update, h.lateUpdate, h.onGUI};
    for (int p = 0; p < static_cast<int>(Pass::Count); ++p) {
        if (!calls[p]) continue;
        // The index the entry is about to get, which lets removeFromPasses find it without a
        // search.
        c.listSlot_[p] = static_cast<int32_t>(w.passes[p].size());
        w.passes[p].push_back({&c, calls[p]});
    }
}

void Lifecycle::removeFromPasses(WorldImpl& w, Component& c) {
    for (int p = 0; p < static_cast<int>(Pass::Count); ++p) {
        if (c.listSlot_[p] < 0) continue;
        // Blanked, not erased: erasing would shift the entries under a running pass and make the
        // other components' slots wrong.
        w.passes[p][static_cast<size_t>(c.listSlot_[p])].component = nullptr;
        c.listSlot_[p] = -1;
        w.passListsDirty = true;
    }
}

void WorldImpl::flushStarts() {
    // The size is read on each turn, so components that a Start enables are queued behind and
    // started in the same flush.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].get();
        if (!c) continue;
        if (c->started_) continue;
        if (c->enableCalled_)
            Lifecycle::runStart(*this, *c);
        else
            c->startQueued_ = false; // queued again when it is next enabled
    }
    startQueue.clear();
}

void WorldImpl::runPass(Pass pass) {
    flushStarts();
    auto& list = passes[static_cast<int>(pass)];
    // Taken after the flush, so components it started are called in this pass.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because the call may add entries and move the list's storage.
        Entry e = list[i];
        if (e.component) e.call(*e.component);
    }
}

void WorldImpl::compactPasses() {
    if (!passListsDirty) return;
    passListsDirty = false;
    for (int p = 0; p < static_cast<int>(Pass::Count); ++p) {
        auto& list = passes[p];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].component) continue;
            // Slots follow their entries: with A, empty, C the entry C moves from 2 to 1. out
            // never passes i, so no unread entry is overwritten.
            list[i].component->listSlot_[p] = static_cast<int32_t>(out);
            list[out++] = list[i];
        }
        list.resize(out);
    }
}

} // namespace gs
