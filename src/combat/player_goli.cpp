/*
 * Fires a bullet from each muzzle per press, with the template of the robot selected at that
 * moment; LateUpdate fills the muzzle references beforehand.
 */
#include "combat/player_goli.h"

#include "combat/spawn.h"

namespace gs {

GS_COMPONENT(PlayerGoli);

void PlayerGoli::LateUpdate() {
    combat::findMarker(world(), ShootLocation1, "GoliLocation1");
    combat::findMarker(world(), ShootLocation2, "GoliLocation2");
}

void PlayerGoli::GoliChlao() {
    Template bullet = combat::templateAt(ShootParticles, combat::selectedRobot(*this));
    combat::spawnAt(world(), bullet, ShootLocation1.get(), kBulletLifetime);
    combat::spawnAt(world(), bullet, ShootLocation2.get(), kBulletLifetime);
}

} // namespace gs
