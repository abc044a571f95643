#pragma once
// A boot step: starts the banner ad network once the boot scene is created. Nothing waits for
// the start-up; without an ad network in the game the request is skipped, silently.

#include "platform/behaviour.h"

namespace gs {

struct StartInitilaze : Behaviour {
    void Awake();
};

} // namespace gs
