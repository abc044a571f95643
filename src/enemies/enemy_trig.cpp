/*
 * Hands a monster entering the trigger to killAndCount; a tagged object without a Status is passed
 * over.
 */
#include "enemies/enemy_trig.h"

#include "enemies/enemy_ai.h"
#include "enemies/player_tags.h"

namespace gs {

GS_COMPONENT(enemy_trig);

void enemy_trig::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag(tags::Monster)) return;
    if (Status* status = other.getComponent<Status>()) monsters::killAndCount(*status);
}

} // namespace gs
