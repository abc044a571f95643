#pragma once
// The callbacks a fixed step produced, handed out after the step. Events hold references,
// never pointers, so that callbacks may deactivate or destroy anything.

#include "platform/object.h"
#include "platform/ref.h"

#include <vector>

namespace gs::physics {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, ParticleCollision };

// One side of an event: the collider's (or particle system's) object, and the object of the
// Rigidbody it moves with when that is another object (told as well).
struct EventSide {
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;
};

struct Event {
    EventKind kind;
    EventSide a, b;
};

// Calls the event's callback on the behaviours of side a (told b's object), then on those of
// side b (told a's object). A receiver object must still exist and be active, a component
// enabled, and the object told must still exist. Components added to a receiver by a callback
// are not called for this event.
void deliver(const Event& event, std::vector<Ref<Component>>& scratch);

} // namespace gs::physics
