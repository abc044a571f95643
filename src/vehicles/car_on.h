#pragma once
// The flying vehicle's gun and body switch. At start the selected robot's part of `Jet` is
// switched on. tank_shooting() plays the fire sound once, then spawns the shared projectile
// at both muzzles (tagged "Shoot1" and "Shoot2", found late in each frame while empty) with
// zero rotation, each removed 3 s later; a muzzle not found yet is skipped. Every frame the
// object is kept at a height of 150 or below.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <vector>

namespace gs {

struct CarOn : Behaviour {
    std::vector<Ref<GameObject>> Jet;
    Template Shoot_template;
    Ref<AudioSource> fire_sound;
    Ref<GameObject> shoot_1;
    Ref<GameObject> shoot_2;

    static constexpr float kCeiling = 150;
    static constexpr double kProjectileLifetime = 3;

    void Awake();
    void Update();
    void LateUpdate();
    void tank_shooting();

    static void describe(Describe<CarOn>& d) {
        using C = CarOn;
        d.fields<&C::Jet, &C::Shoot_template, &C::fire_sound, &C::shoot_1, &C::shoot_2>()
            .operations<&C::tank_shooting>();
    }
};

} // namespace gs
