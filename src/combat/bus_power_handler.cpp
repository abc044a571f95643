/*
 * Turns a press into a charge animation at once and a fire ball when the charge ends. Awake
 * resolves the selected body once, LateUpdate keeps the marker reference filled, and
 * FireBall_Power starts a routine that uses the marker after its wait.
 */
#include "combat/bus_power_handler.h"

#include "combat/spawn.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/prefs.h"

namespace gs {

GS_COMPONENT(Bus_PowerHandler);

void Bus_PowerHandler::describe(Describe<Bus_PowerHandler>& d) {
    using C = Bus_PowerHandler;
    d.fields<&C::Players_List, &C::player_Selected, &C::Player_animation, &C::Location_FB_Particle,
             &C::FireBall_Btn1, &C::FB_particle_Template, &C::FireBall_Sound1>()
        .operations<&C::FireBall_Power>();
}

void Bus_PowerHandler::Awake() {
    player_Selected = scene::entry(Players_List, combat::selectedRobot(*this));
    Player_animation = player_Selected ? player_Selected->getComponent<Animator>() : nullptr;
    // Level 4 leaves remainder 0 and shows the button; level 3 leaves 1 and does not touch it.
    if (app().prefs().getInt(keys::CurrentLevel, 1) % 2 == 0) scene::setActive(FireBall_Btn1, true);
}

void Bus_PowerHandler::LateUpdate() {
    combat::findMarker(world(), Location_FB_Particle, "Location_Particle_1");
}

void Bus_PowerHandler::FireBall_Power() {
    if (Player_animation) Player_animation->play("ChargePunch");
    startRoutine(fireBallAfterCharge());
}

// The sound does not depend on the marker: it plays even when the spawn is skipped.
Routine Bus_PowerHandler::fireBallAfterCharge() {
    co_await WaitForSeconds{kChargeDelay};
    combat::play(FireBall_Sound1.get());
    combat::spawnAt(world(), FB_particle_Template, Location_FB_Particle.get(), kFireBallLifetime);
}

} // namespace gs
