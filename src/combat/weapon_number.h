#pragma once
// The kind (1 .. 5) of a hand weapon lying in the level, read by Weapon_handling when the
// robot touches it. World weapons carry the tag "Weapon", a trigger volume and this marker.

#include "platform/describe.h"

namespace gs {

struct Weapon_Number : Behaviour {
    int Number = 1;
    static void describe(Describe<Weapon_Number>& d) { d.fields<&Weapon_Number::Number>(); }
};

} // namespace gs
