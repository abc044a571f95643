#pragma once
// A bullet that hangs still for `delay` seconds, then flies straight along its own
// `relativeDirection` at `speed` for `duration` seconds and is removed. Its rigid body is made
// kinematic, so it moves by position. Entering anything tagged "Wall", at any time (during
// the delay too), it leaves its status's hit effect there, explodes when its status says so,
// and is removed; everything else it passes through. Without a status component it bursts
// with no effect and no explosion.

#include "platform/behaviour.h"
#include "platform/template.h"

namespace gs {

class BulletStatus;

struct DelayBulletMove : Behaviour {
    float delay = 1.0f;
    float speed = 20;
    Vec3 relativeDirection{0, 0, 1};
    float duration = 1.0f;
    Template hitEffect;
    bool moving = false;

    Routine Awake();
    void Update();
    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<DelayBulletMove>& d) {
        using C = DelayBulletMove;
        d.fields<&C::delay, &C::speed, &C::relativeDirection, &C::duration, &C::hitEffect,
                 &C::moving>();
    }

private:
    bool burst_ = false;
};

} // namespace gs
