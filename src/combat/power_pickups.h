#pragma once
// Objects in the level that reveal a power button when the player touches them. The fire
// ball and fire flame pick-ups take any of the player's tags ("Player", "Player1", "p2") on
// entering their trigger and are removed 0.2 s later; the light pick-up takes a solid
// collision with "Player" and is switched off at once; the snow zone shows its button and
// hides the weapon while "Player" stays inside, and puts both back when "Player" leaves.

#include "platform/behaviour.h"

#include <string_view>

namespace gs {

namespace combat {
// "Player", "Player1" or "p2": the player in any of its forms.
bool isPlayerTag(std::string_view tag);
inline constexpr double kPickupRemoveDelay = 0.2;
} // namespace combat

struct FireBallPower : Behaviour {
    Ref<GameObject> FireBallButton;
    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<FireBallPower>& d) { d.fields<&FireBallPower::FireBallButton>(); }
};

struct FireFlamePower : Behaviour {
    Ref<GameObject> Btn_FireAttack;
    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<FireFlamePower>& d) {
        d.fields<&FireFlamePower::Btn_FireAttack>();
    }
};

struct LightPower : Behaviour {
    Ref<GameObject> MegicSpellButton;
    void OnCollisionEnter(GameObject& other);
    static void describe(Describe<LightPower>& d) { d.fields<&LightPower::MegicSpellButton>(); }
};

struct Snow_Power : Behaviour {
    Ref<GameObject> Snow_Button;
    Ref<GameObject> Weapon;
    void OnTriggerStay(GameObject& other);
    void OnTriggerExit(GameObject& other);
    static void describe(Describe<Snow_Power>& d) {
        d.fields<&Snow_Power::Snow_Button, &Snow_Power::Weapon>();
    }
};

} // namespace gs
