#include "story/bonus_for_player.h"

#include "enemies/enemy_lookup.h"

namespace gs {

bool Bonus_for_Player::onkz = false;
GS_LEVEL_STATIC(Bonus_for_Player, onkz, false); // a level starts with the drop armed
GS_COMPONENT(Bonus_for_Player);

namespace {
constexpr double kDropDelay = 2;
constexpr Vec3 kDropLift{0, 0.5f, 0};
} // namespace

void Bonus_for_Player::Awake() {
    onkz = false;
    E_control = enemies::controllerOf(*this, "Bonus_for_Player");
}

void Bonus_for_Player::LateUpdate() {
    if (!E_control || E_control->currentHealth() > 0 || deathSeen_) return;
    // The drop is decided when the death is first seen: an enemy that died while another
    // drop blocked it does not drop later, when a new enemy arms the drop again.
    deathSeen_ = true;
    if (onkz) return;
    startRoutine(give_bonus());
    onkz = true;
}

Routine Bonus_for_Player::give_bonus() {
    co_await WaitForSeconds{kDropDelay};
    world().instantiate(bonus_thing, transform().position() + kDropLift, transform().rotation());
}

} // namespace gs
