#pragma once
// An enemy's bullet: flies straight along its own forward axis at `speed` metres per second
// and is removed at the end of the frame in which it enters a player body (tags "Player",
// "Player1", "p2": the body's own receivers see the hit first) or anything solid that does
// not move (a wall, a rock). So bullets never pile up in the robot or behind cover.

#include "platform/behaviour.h"

namespace gs {

struct EnemyShot : Behaviour {
    float speed = 14;

    void Update();
    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<EnemyShot>& d) { d.fields<&EnemyShot::speed>(); }
};

} // namespace gs
