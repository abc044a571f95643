#include "platform/ai_controller.h"

#include "platform/animator.h"
#include "platform/world.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(AIController);

void AIController::FixedUpdate() {
    float dt = time().deltaTime();
    locomotion(dt);
    recoveryStep();
}

void AIController::onDamaged(float /*amount*/) {
    recoveryDelayLeft_ = healthRecoveryDelay;
}

void AIController::recoverHealth() {
    float dt = time().deltaTime();
    if (recoveryDelayLeft_ > 0) {
        recoveryDelayLeft_ = std::max(0.0f, recoveryDelayLeft_ - dt);
        return;
    }
    float top = static_cast<float>(maxHealth);
    float h = currentHealth();
    if (h > top) {
        setCurrentHealth(top);
    } else if (h < top && healthRecovery > 0) {
        float k = std::clamp(healthRecovery * dt, 0.0f, 1.0f);
        setCurrentHealth(h + (top - h) * k);
    }
}

void AIController::locomotion(float dt) {
    cooldownLeft_ = std::max(0.0f, cooldownLeft_ - dt);
    if (!chase || isDead()) return;
    GameObject* player = world().findWithTag("Player");
    if (!player) return;
    Transform& t = transform();
    Vec3 me = t.position(), target = player->transform().position();
    float distance = ground::distance(me, target);
    if (distance > chaseRadius) return;
    if (distance > 1e-4f) t.setRotation(Quat::euler(0, ground::yawOf(target - me), 0));
    if (distance > attackRange) {
        float step = std::min(moveSpeed * dt, distance - attackRange);
        Vec3 dir = ground::directionOf(ground::yawOf(target - me));
        t.setPosition(me + dir * step);
        return;
    }
    if (cooldownLeft_ > 0) return;
    auto* health = player->getComponent<CharacterHealth>();
    if (!health || health->isDead()) return;
    cooldownLeft_ = attackCooldown;
    health->setHealth(static_cast<int>(health->currentHealth() - static_cast<float>(attackDamage)));
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Attack");
}

} // namespace gs
