#pragma once
// On the music object (tag "sound"): the music plays on across scene loads, and the copy
// that a later load of its scene brings destroys itself when created, so one music object
// stays. The level controller finds it by its tag.

#include "platform/behaviour.h"

namespace gs {

struct Dontdestroyonload_sound : Behaviour {
    void Awake();
    void Start();
};

} // namespace gs
