#pragma once
// Keeps its object across scene loads, with no test for a second copy.

#include "platform/behaviour.h"

namespace gs {

struct DontDestroyonload : Behaviour {
    void Start();
};

} // namespace gs
