/*
 * Both components poll vGameController::kill rather than being told of a kill, and both act on
 * equality with their number, not on passing it.
 */
#include "enemies/kill_reactions.h"

#include "flow/scene_objects.h"
#include "flow/vGameController.h"
#include "platform/animator.h"
#include "platform/minimap.h"

namespace gs {

GS_COMPONENT(IconDestroy);
GS_COMPONENT(CageDestroy);

void IconDestroy::FixedUpdate() {
    if (vGameController::kill != IconOff || on_time) return;
    for (const Ref<GameObject>* item : {&Bottle1, &Bottle2, &Health}) {
        if (!*item) continue;
        if (auto* marker = (*item)->getComponent<MinimapItem>()) marker->clearTarget();
    }
    // Set even when no item was left to clear, so the icons are handled once per component.
    on_time = true;
}

void CageDestroy::LateUpdate() {
    if (vGameController::kill != vGameController::LevelEnemies) return;
    scene::setActive(Cage, false);
    if (!anim) return;
    if (auto* animator = anim->getComponent<Animator>()) animator->play("Victory2");
}

} // namespace gs
