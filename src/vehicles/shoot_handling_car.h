#pragma once
// The car's gun: Shoot() fires the selected robot's projectile from each of the muzzles
// tagged "Shoot1" and "Shoot2" that exist, one sound per projectile (see
// vehicles/shoot_handling_shared.h). Bound to the car's fire button.

#include "vehicles/shoot_handling_shared.h"

namespace gs {

struct shoot_handling_car : Behaviour {
    Ref<GameObject> shoot_1;
    Ref<GameObject> shoot_2;
    Ref<AudioSource> shoot_sound;
    std::vector<Template> particle_Templates;

    void Update() { vehicle_gun::findMuzzles(world(), shoot_1, shoot_2, vehicle_gun::kCarMuzzles); }
    void Shoot() { vehicle_gun::shoot(*this, shoot_1, shoot_2, shoot_sound, particle_Templates); }

    static void describe(Describe<shoot_handling_car>& d) {
        using C = shoot_handling_car;
        d.fields<&C::shoot_1, &C::shoot_2, &C::shoot_sound, &C::particle_Templates>()
            .operations<&C::Shoot>();
    }
};

} // namespace gs
