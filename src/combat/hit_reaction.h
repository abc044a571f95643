#pragma once
// What a player body does when something enters its trigger volume, by the other object's
// tag, two independent tests in this order: "Water" sets the health to 0 (the kit raises the
// death once) and leaves `deathEffect` at the body's position; "Goli" lowers the health by 3,
// unclamped, so it may go below 0, and plays "Hit Small Front" on the body's animator.

#include "platform/template.h"

namespace gs {

class CharacterHealth;
class GameObject;

namespace combat {

inline constexpr float kGoliDamage = 3;

void hitReaction(CharacterHealth& body, const GameObject& other, const Template& deathEffect);

} // namespace combat
} // namespace gs
