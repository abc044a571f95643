#pragma once
// An object that leaves its parent (keeping where it is in the world), outlives scene loads,
// and goes when `player` (the object tagged "Player" at start, if not set) is gone.

#include "platform/behaviour.h"

namespace gs {

struct Unparent : Behaviour {
    Ref<GameObject> player;

    void Start();
    void Update();

    static void describe(Describe<Unparent>& d) { d.fields<&Unparent::player>(); }
};

} // namespace gs
