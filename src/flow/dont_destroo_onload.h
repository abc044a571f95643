#pragma once
// Destroys its object when created if another active object carries the same tag; the object
// is not kept across scene loads. A scene's own copy of a kept object (the level's music)
// carries it, so it gives way to the kept one and serves only when the scene runs alone.

#include "platform/behaviour.h"

namespace gs {

struct DontDestroOnload : Behaviour {
    void Awake();
};

} // namespace gs
