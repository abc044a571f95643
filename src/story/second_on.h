#pragma once
// Switches a second enemy on, once, when the minimap marker on this object has lost its target
// (the target was cleared or its object is gone).

#include "platform/behaviour.h"

namespace gs {

struct Second_On : Behaviour {
    Ref<GameObject> Second_Enemy;
    bool hogya = false;

    void LateUpdate();

    static void describe(Describe<Second_On>& d) {
        d.fields<&Second_On::Second_Enemy, &Second_On::hogya>();
    }
};

} // namespace gs
