#pragma once
// Kill zone for monsters: a monster (tag "Enemy") that walks in dies through its status and
// is counted once, also when it touches a second zone or another receiver kills it in the
// same step.

#include "platform/behaviour.h"

namespace gs {

struct enemy_trig : Behaviour {
    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<enemy_trig>&) {}
};

} // namespace gs
