#pragma once
// The gun shared by the car and the bus: two muzzles found by tag every frame while empty,
// and a shot that spawns the selected robot's projectile at each muzzle present, with one
// play of the sound per projectile, each removed 1.5 s later.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <vector>

namespace gs::vehicle_gun {

inline constexpr double kProjectileLifetime = 1.5;

struct Muzzles {
    const char* first;
    const char* second;
};
inline constexpr Muzzles kCarMuzzles{"Shoot1", "Shoot2"};
inline constexpr Muzzles kBusMuzzles{"Shoot3", "Shoot4"};

void findMuzzles(World& world, Ref<GameObject>& shoot_1, Ref<GameObject>& shoot_2, Muzzles tags);
void shoot(Component& gun, const Ref<GameObject>& shoot_1, const Ref<GameObject>& shoot_2,
           const Ref<AudioSource>& sound, const std::vector<Template>& templates);

} // namespace gs::vehicle_gun
