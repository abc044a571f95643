#pragma once
// An enemy car's bumper: a player body (tags "Player", "Player1", "p2") that its trigger
// touches loses `damage` health through its character-kit setHealth, at most once every
// `cooldown` seconds.

#include "platform/behaviour.h"

namespace gs {

struct CarRam : Behaviour {
    int damage = 10;
    float cooldown = 1;

    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<CarRam>& d) { d.fields<&CarRam::damage, &CarRam::cooldown>(); }

private:
    double lastHit_ = -1e9;
};

} // namespace gs
