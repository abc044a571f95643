#pragma once
// A boot step: starts the banner ad network once the boot scene is created. Nothing waits for
// the start-up.

#include "platform/behaviour.h"

namespace gs {

struct StartInitilaze : Behaviour {
    void Awake();
};

} // namespace gs
