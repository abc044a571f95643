#pragma once
// A soldier's gun (on a character-kit enemy, beside its AI controller): while the AI sees the
// robot within `shootRange` and is neither staggered, dead nor on its way to cover, it fires a
// copy of `bullet` (tagged "Goli", which hurts the player) every `fireInterval` seconds from
// `muzzleHeight` above its position, aimed at the robot's body, removed after
// `bulletLifetime` seconds. Its first shot waits a span drawn from the level's generator, so
// soldiers woken together do not fire in step.

#include "platform/behaviour.h"
#include "platform/template.h"

namespace gs {

struct SoldierGun : Behaviour {
    Template bullet;
    float shootRange = 12;
    float fireInterval = 1.2f;
    float muzzleHeight = 1;
    float bulletLifetime = 2.5f;
    int shots = 0; // fired so far

    void Awake();
    void Update();

    static void describe(Describe<SoldierGun>& d) {
        using C = SoldierGun;
        d.fields<&C::bullet, &C::shootRange, &C::fireInterval, &C::muzzleHeight, &C::bulletLifetime,
                 &C::shots>();
    }

private:
    void fire(const GameObject& target);
    float cooldownLeft_ = 0;
};

} // namespace gs
