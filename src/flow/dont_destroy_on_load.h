#pragma once
// Keeps its object across scene loads; a second copy brought by loading the scene again
// (seen by the shared tag) destroys itself when created.

#include "platform/behaviour.h"

namespace gs {

struct DontDestroyOnLoad : Behaviour {
    void Awake();
    void Start();
};

} // namespace gs
