#pragma once
// An indicator shown while an enemy (tag "Enemy") is inside the volume; anything leaving the
// volume hides it.

#include "platform/behaviour.h"

namespace gs {

struct Player_trigger : Behaviour {
    Ref<GameObject> focusOnTarget;

    void Start();
    void OnTriggerStay(GameObject& other);
    void OnTriggerExit(GameObject& other);

    static void describe(Describe<Player_trigger>& d) {
        d.fields<&Player_trigger::focusOnTarget>();
    }
};

} // namespace gs
