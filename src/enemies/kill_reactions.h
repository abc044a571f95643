#pragma once
// Small level reactions to the kill count:
// - IconDestroy: once kill equals IconOff (checked every physics step) the minimap icons of
//   Bottle1, Bottle2 and Health go; items already gone, or without a minimap item, are passed
//   over;
// - CageDestroy: while kill equals the level's target, after the frame's updates, the cage is
//   switched off and the animator on `anim` plays "Victory2" (every such frame).

#include "platform/behaviour.h"

namespace gs {

struct IconDestroy : Behaviour {
    Ref<GameObject> Bottle1, Bottle2, Health;
    int IconOff = 0;
    bool on_time = false;

    void FixedUpdate();

    static void describe(Describe<IconDestroy>& d) {
        using C = IconDestroy;
        d.fields<&C::Bottle1, &C::Bottle2, &C::Health, &C::IconOff, &C::on_time>();
    }
};

struct CageDestroy : Behaviour {
    Ref<GameObject> Cage;
    Ref<GameObject> anim;

    void LateUpdate();

    static void describe(Describe<CageDestroy>& d) {
        d.fields<&CageDestroy::Cage, &CageDestroy::anim>();
    }
};

} // namespace gs
