/*
 * Both functions keep no state: the caller holds the muzzle references, has findMuzzles fill them,
 * and passes them to shoot.
 */
#include "vehicles/shoot_handling_shared.h"

#include "combat/spawn.h"

namespace gs::vehicle_gun {

void findMuzzles(World& world, Ref<GameObject>& shoot_1, Ref<GameObject>& shoot_2, Muzzles tags) {
    combat::findMarker(world, shoot_1, tags.first);
    combat::findMarker(world, shoot_2, tags.second);
}

void shoot(Component& gun, const Ref<GameObject>& shoot_1, const Ref<GameObject>& shoot_2,
           const Ref<AudioSource>& sound, const std::vector<Template>& templates) {
    for (const Ref<GameObject>* muzzle : {&shoot_1, &shoot_2}) {
        // A missing muzzle is skipped alone, so with only shoot_2 set one projectile can still
        // leave, with one play of the sound.
        if (!*muzzle) continue;
        Template projectile = combat::templateAt(templates, combat::selectedRobot(gun));
        if (combat::spawnAt(gun.world(), projectile, muzzle->get(), kProjectileLifetime))
            combat::play(sound.get());
    }
}

} // namespace gs::vehicle_gun
