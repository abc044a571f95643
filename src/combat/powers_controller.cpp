/*
 * Counts the presses of three power buttons and hides a button once its limit is passed. Each
 * operation hands its own counter, limit, button and sound to press, which holds the shared rule.
 */
#include "combat/powers_controller.h"

#include "combat/spawn.h"
#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(PowersController);

void PowersController::describe(Describe<PowersController>& d) {
    using C = PowersController;
    d.fields<&C::FireButton, &C::FireBallButton, &C::MegicSpellButton, &C::Sound_Fire,
             &C::Sound_FireBall, &C::Sound_Spell, &C::fireBall, &C::fire, &C::spell>()
        .operations<&C::FireBall_Power, &C::Fire_Power, &C::MegicSpell_Power>();
}

void PowersController::FireBall_Power() {
    press(fireBall, kFireBallLimit, FireBallButton, Sound_FireBall);
}

void PowersController::Fire_Power() {
    press(fire, kFireLimit, FireButton, Sound_Fire);
}

void PowersController::MegicSpell_Power() {
    press(spell, kSpellLimit, MegicSpellButton, Sound_Spell);
}

void PowersController::press(int& counter, int limit, const Ref<GameObject>& button,
                             const Ref<AudioSource>& sound) {
    // Tests the count before this press: with limit 1, counts 0 and 1 sound, and count 2 hides the
    // button.
    if (counter > limit) {
        scene::setActive(button, false);
    } else {
        scene::setActive(button, true);
        combat::play(sound.get());
    }
    ++counter;
}

} // namespace gs
