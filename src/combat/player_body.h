#pragma once
// The game's player controller: the character kit's controller with the fields the game adds
// to it, on every body the player walks. After the kit has moved the body each frame, the
// body's two power buttons are pressable exactly while it is on the ground, so a power cannot
// be started in a jump or a fall and the buttons take presses again in the frame it lands.
// What enters the body's trigger volume is judged by the hit reaction (combat/hit_reaction.h):
// water kills it, a "Goli" bullet takes 3 health.

#include "platform/player_controller.h"
#include "platform/template.h"

namespace gs {

class PlayerBody : public PlayerController {
public:
    Template DeathParticle;
    Ref<GameObject> Power1;
    Ref<GameObject> Power2;

    void Update();
    void OnTriggerEnter(GameObject& other) override;

    static void describe(Describe<PlayerBody>& d) {
        using C = PlayerBody;
        d.base<PlayerController>().fields<&C::DeathParticle, &C::Power1, &C::Power2>();
    }
};

} // namespace gs
