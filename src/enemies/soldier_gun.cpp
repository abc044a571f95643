/*
 * Update runs the cooldown down, asks the AI controller whether the soldier is free to shoot and
 * whom it sees, and hands a target in range to fire. The gun keeps only its cooldown and shot
 * count; everything about the fight is read from the AI on each frame.
 */
#include "enemies/soldier_gun.h"

#include "enemies/level_random.h"
#include "platform/ai_controller.h"
#include "platform/world.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(SoldierGun);

namespace {
// Bullets leave this far in front of the soldier, clear of its own body.
constexpr float kMuzzleAhead = 0.8f;
// Aimed at this height above the robot's position.
constexpr float kAimHeight = 0.5f;
} // namespace

void SoldierGun::Awake() {
    cooldownLeft_ = enemies::randomBetween(world(), 0, std::max(0.0f, fireInterval));
}

void SoldierGun::Update() {
    // Counted down before the early returns, so time spent staggered or walking to cover also
    // reloads the gun.
    cooldownLeft_ = std::max(0.0f, cooldownLeft_ - time().deltaTime());
    auto* ai = getComponent<AIController>();
    if (!ai || ai->isDead() || ai->staggered() || (ai->hasOrder() && !ai->arrived())) return;
    GameObject* target = ai->seenTarget();
    if (!target || cooldownLeft_ > 0) return;
    if (distance(transform().position(), target->transform().position()) > shootRange) return;
    cooldownLeft_ = fireInterval;
    fire(*target);
}

void SoldierGun::fire(const GameObject& target) {
    Vec3 aim = target.transform().position() + Vec3{0, kAimHeight, 0};
    Vec3 muzzle = transform().position() + Vec3{0, muzzleHeight, 0};
    Vec3 towards = aim - muzzle;
    // A direction cannot be taken from a near-zero vector; the interval is already spent by then.
    if (length(towards) < 1e-4f) return;
    Vec3 dir = normalized(towards);
    GameObject* shot =
        world().instantiate(bullet, muzzle + dir * kMuzzleAhead, Quat::lookRotation(dir));
    if (!shot) return;
    ++shots;
    world().destroy(*shot, bulletLifetime);
}

} // namespace gs
