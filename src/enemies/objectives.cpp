/*
 * An entering body is checked by tag, the scene is changed, and then the trigger puts itself out
 * of use, either by destroying its object or by switching off its collider. Key_Active alone also
 * writes the level controller's shared counters.
 */
#include "enemies/objectives.h"

#include "enemies/player_tags.h"
#include "flow/scene_objects.h"
#include "flow/vGameController.h"
#include "platform/collider.h"

namespace gs {

GS_COMPONENT(Key_Active);
GS_COMPONENT(IsTriggerActive);
GS_COMPONENT(ObjectTrigger);
GS_COMPONENT(map_On);

namespace {
constexpr double kObjectTriggerLifetime = 2;
} // namespace

void Key_Active::Awake() {
    lag_gya = false;
}

void Key_Active::OnTriggerEnter(GameObject& other) {
    // The flag keeps the kill count at one: a second body entering before the object is gone
    // returns here.
    if (lag_gya || !tags::isPlayer(other)) return;
    ++vGameController::kill;
    vGameController::Check_MComplete = true;
    lag_gya = true;
    world().destroy(gameObject());
}

void IsTriggerActive::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    scene::setActive(TriggerEnemy, true);
    if (auto* area = getComponent<Collider>()) area->setEnabled(false);
}

void ObjectTrigger::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (OffThing) world().destroy(*OffThing);
    scene::setActive(OnThings, true);
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    // This removes the behaviour alone, so the object itself stays in the scene with its collider
    // off.
    world().destroy(*this, kObjectTriggerLifetime);
}

void map_On::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player") && !other.compareTag("Player1")) return;
    scene::setActive(Enemies, true);
    world().destroy(gameObject());
}

} // namespace gs
