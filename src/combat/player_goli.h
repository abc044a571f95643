#pragma once
// The robot's gun: every press spawns the selected robot's bullet at both muzzles (the
// objects tagged "GoliLocation1" and "GoliLocation2", found late in each frame while empty),
// with zero rotation, and removes both 3 s later. No sound, no rate limit. A muzzle not found
// yet, or a robot with no bullet in the list, skips that bullet.

#include "platform/behaviour.h"
#include "platform/template.h"

#include <vector>

namespace gs {

struct PlayerGoli : Behaviour {
    std::vector<Template> ShootParticles;
    Ref<GameObject> ShootLocation1;
    Ref<GameObject> ShootLocation2;

    static constexpr double kBulletLifetime = 3;

    void LateUpdate();
    void GoliChlao();

    static void describe(Describe<PlayerGoli>& d) {
        using C = PlayerGoli;
        d.fields<&C::ShootParticles, &C::ShootLocation1, &C::ShootLocation2>()
            .operations<&C::GoliChlao>();
    }
};

} // namespace gs
