/*
 * Every stay callback from an enemy shows the indicator again, so after something else leaves, an
 * enemy still inside brings it back.
 */
#include "vehicles/player_trigger.h"

#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(Player_trigger);

void Player_trigger::Start() {
    scene::setActive(focusOnTarget, false);
}

void Player_trigger::OnTriggerStay(GameObject& other) {
    if (other.compareTag("Enemy")) scene::setActive(focusOnTarget, true);
}

void Player_trigger::OnTriggerExit(GameObject&) {
    scene::setActive(focusOnTarget, false);
}

} // namespace gs
