/*
 * Hands one physics event to the hooks of the objects on both sides. Each side tells the
 * collider's object first, then the object of its rigidbody if that is another one. The hooks are
 * found through the component's type, and a type without a hook for this kind of event is passed
 * over.
 */
#include "runtime/physics/events.h"

#include "platform/describe.h"

namespace gs::physics {
namespace {

ComponentHooks::WithOther hookOf(const ComponentType& type, EventKind kind) {
    const ComponentHooks& h = type.hooks;
    switch (kind) {
    case EventKind::TriggerEnter:
        return h.onTriggerEnter;
    case EventKind::TriggerStay:
        return h.onTriggerStay;
    case EventKind::TriggerExit:
        return h.onTriggerExit;
    case EventKind::CollisionEnter:
        return h.onCollisionEnter;
    case EventKind::ParticleCollision:
        return h.onParticleCollision;
    }
    return nullptr;
}

void deliverTo(GameObject* receiver, const Ref<GameObject>& other, EventKind kind,
               std::vector<Ref<Component>>& scratch) {
    if (!receiver || !receiver->activeInHierarchy() || !other) return;
    // Callbacks may add or remove components: take the list first, then re-check each.
    size_t first = scratch.size();
    for (const auto& c : receiver->components())
        if (hookOf(c->type(), kind)) scratch.emplace_back(c.get());
    for (size_t i = first; i < scratch.size(); ++i) {
        Component* c = scratch[i].get();
        GameObject* told = other.get();
        // A hook called earlier in this loop may have destroyed or disabled this component or
        // destroyed the other object, so both are looked up anew each time.
        if (!c || !told || !c->isActiveAndEnabled()) continue;
        hookOf(c->type(), kind)(*c, *told);
    }
    scratch.resize(first);
}

void deliverSide(const EventSide& side, const Ref<GameObject>& other, EventKind kind,
                 std::vector<Ref<Component>>& scratch) {
    deliverTo(side.object.get(), other, kind, scratch);
    // Without the comparison, a collider on the rigidbody's own object would be told twice.
    if (side.bodyObject && !(side.bodyObject == side.object))
        deliverTo(side.bodyObject.get(), other, kind, scratch);
}

} // namespace

void deliver(const Event& event, std::vector<Ref<Component>>& scratch) {
    deliverSide(event.a, event.b.object, event.kind, scratch);
    deliverSide(event.b, event.a.object, event.kind, scratch);
}

} // namespace gs::physics
