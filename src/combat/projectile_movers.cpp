/*
 * Holds the one steering run that the four movers share, each with its own marker and tag.
 */
#include "combat/projectile_movers.h"

#include "combat/spawn.h"
#include "platform/rigidbody.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(move_FireBall);
GS_COMPONENT(Tank_Move_Ball_Car);
GS_COMPONENT(Tank_Move_Ball_Bus);
GS_COMPONENT(Tank_Move_Ball_Player);

void combat::steer(Component& projectile, Ref<GameObject>& marker, std::string_view tag) {
    findMarker(projectile.world(), marker, tag);
    if (!marker) return;
    Quat facing = marker->transform().rotation();
    // Set before the body is looked up, so a projectile without one still turns.
    projectile.transform().setRotation(facing);
    if (auto* body = projectile.getComponent<Rigidbody>())
        body->addForce(marker->transform().forward() * kMoverForce, ForceMode::Force);
}

} // namespace gs
