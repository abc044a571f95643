#include "platform/melee.h"

#include "platform/animator.h"

namespace gs {

GS_COMPONENT(MeleeWeapon);
GS_COMPONENT(MeleeManager);

bool MeleeManager::attack() {
    if (!rightWeapon()) return false;
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Attack");
    return true;
}

} // namespace gs
