/*
 * The flags are static, so all panels share them: creating another panel clears what an earlier
 * continue raised, and readers need no reference to the component.
 */
#include "enemies/story_can_enem_contr.h"

#include "flow/scene_objects.h"

namespace gs {

bool story_can_enem_contr::active_enemies = false;
bool story_can_enem_contr::continuehogya = false;
GS_STATIC(story_can_enem_contr, active_enemies);
GS_STATIC(story_can_enem_contr, continuehogya);
GS_COMPONENT(story_can_enem_contr);

void story_can_enem_contr::Awake() {
    active_enemies = false;
    continuehogya = false;
}

void story_can_enem_contr::story_continue() {
    scene::setActive(story_canvas, false);
    continuehogya = true;
    active_enemies = true;
}

} // namespace gs
