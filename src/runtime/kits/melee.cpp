#include "platform/melee.h"

#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/time.h"

namespace gs {

GS_COMPONENT(MeleeWeapon);
GS_COMPONENT(MeleeManager);

namespace {
// Switches the trigger volumes on `object` and its children on or off.
void setEdgesUnder(GameObject& object, bool on) {
    for (Collider* c : object.getComponents<Collider>())
        if (c->isTrigger) c->setEnabled(on);
    for (GameObject* child : object.children())
        setEdgesUnder(*child, on);
}

void setMeleeEdges(MeleeWeapon& weapon, bool on) {
    setEdgesUnder(weapon.gameObject(), on);
}
} // namespace

// Edges strike only in a swing: a weapon carried in the hand touches nothing.
void MeleeManager::setRightWeapon(MeleeWeapon* weapon) {
    if (weapon != rightWeapon_.get()) endSwing();
    rightWeapon_ = weapon;
    if (weapon && !swinging()) setMeleeEdges(*weapon, false);
}

void MeleeManager::Start() {
    if (MeleeWeapon* w = rightWeapon(); w && !swinging()) setMeleeEdges(*w, false);
}

bool MeleeManager::attack() {
    MeleeWeapon* weapon = rightWeapon();
    if (!weapon || !weapon->gameObject().activeInHierarchy()) return false;
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Attack");
    // Off and on again, so whatever is still in reach of the last swing is struck anew.
    setMeleeEdges(*weapon, false);
    setMeleeEdges(*weapon, true);
    swung_ = weapon;
    swingLeft_ = weapon->swingTime;
    return true;
}

void MeleeManager::Update() {
    if (swingLeft_ <= 0) return;
    swingLeft_ -= time().deltaTime();
    if (swingLeft_ <= 0) endSwing();
}

void MeleeManager::endSwing() {
    swingLeft_ = 0;
    if (MeleeWeapon* w = swung_.get()) setMeleeEdges(*w, false);
    swung_.reset();
}

} // namespace gs
