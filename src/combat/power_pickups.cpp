/*
 * Shows power buttons when the player touches an object of the level. The two fire pick-ups share
 * collect, which accepts several player tags and removes the pick-up after a delay. The light
 * pick-up and the snow zone test for "Player" alone, and the zone undoes its changes on exit.
 */
#include "combat/power_pickups.h"

#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(FireBallPower);
GS_COMPONENT(FireFlamePower);
GS_COMPONENT(LightPower);
GS_COMPONENT(Snow_Power);

bool combat::isPlayerTag(std::string_view tag) {
    return tag == "Player" || tag == "Player1" || tag == "p2";
}

namespace {
// Reveals the button and removes the pick-up shortly after.
void collect(Behaviour& pickup, const Ref<GameObject>& button, const GameObject& other) {
    if (!combat::isPlayerTag(other.tag())) return;
    scene::setActive(button, true);
    pickup.world().destroy(pickup.gameObject(), combat::kPickupRemoveDelay);
}
} // namespace

void FireBallPower::OnTriggerEnter(GameObject& other) {
    collect(*this, FireBallButton, other);
}

void FireFlamePower::OnTriggerEnter(GameObject& other) {
    collect(*this, Btn_FireAttack, other);
}

void LightPower::OnCollisionEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    scene::setActive(MegicSpellButton, true);
    gameObject().setActive(false);
}

// Repeats while contact lasts, so the button comes back and the weapon stays hidden even if other
// code changed them meanwhile.
void Snow_Power::OnTriggerStay(GameObject& other) {
    if (!other.compareTag("Player")) return;
    scene::setActive(Snow_Button, true);
    scene::setActive(Weapon, false);
}

void Snow_Power::OnTriggerExit(GameObject& other) {
    if (!other.compareTag("Player")) return;
    scene::setActive(Snow_Button, false);
    scene::setActive(Weapon, true);
}

} // namespace gs
