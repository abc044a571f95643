/*
 * Update() limits the height, while LateUpdate() fills in the muzzles that tank_shooting() spawns
 * from.
 */
#include "vehicles/car_on.h"

#include "combat/spawn.h"
#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(CarOn);

void CarOn::Awake() {
    scene::setActive(scene::entry(Jet, combat::selectedRobot(*this)), true);
}

void CarOn::Update() {
    Vec3 p = transform().position();
    // A height of 160 becomes 150 with x and z kept, so the vehicle can still move along under the
    // ceiling.
    if (p.y >= kCeiling) transform().setPosition({p.x, kCeiling, p.z});
}

void CarOn::LateUpdate() {
    combat::findMarker(world(), shoot_1, "Shoot1");
    combat::findMarker(world(), shoot_2, "Shoot2");
}

void CarOn::tank_shooting() {
    combat::play(fire_sound.get());
    combat::spawnAt(world(), Shoot_template, shoot_1.get(), kProjectileLifetime);
    combat::spawnAt(world(), Shoot_template, shoot_2.get(), kProjectileLifetime);
}

} // namespace gs
