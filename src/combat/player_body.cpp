/*
 * Ties the power buttons to the controller's ground state and hands trigger contacts to the shared
 * hit reaction.
 */
#include "combat/player_body.h"

#include "combat/hit_reaction.h"
#include "platform/button.h"

namespace gs {

GS_COMPONENT(PlayerBody);

namespace {
void setPressable(const Ref<GameObject>& button, bool pressable) {
    if (!button) return;
    if (auto* b = button->getComponent<Button>()) b->interactable = pressable;
}
} // namespace

void PlayerBody::Update() {
    // Comes first, so isGrounded() below answers for this frame's move.
    PlayerController::Update();
    setPressable(Power1, isGrounded());
    setPressable(Power2, isGrounded());
}

void PlayerBody::OnTriggerEnter(GameObject& other) {
    combat::hitReaction(*this, other, DeathParticle);
}

} // namespace gs
