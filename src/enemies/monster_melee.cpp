/*
 * Runs a monster's fight as one decision per frame. Update first counts down its timers, then
 * tests death, stagger, the player's presence, range and sight in that order; the first that rules
 * out fighting halts the agent and ends the update. What is left is a chase or, in attack range, a
 * halt, a turn and a strike.
 */
#include "enemies/monster_melee.h"

#include "platform/ai_controller.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/world.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(MonsterMelee);

namespace {
constexpr float kReplanSeconds = 0.5f;

float groundDistance(Vec3 a, Vec3 b) {
    return length(Vec3{a.x - b.x, 0, a.z - b.z});
}
} // namespace

void MonsterMelee::Awake() {
    status_ = getComponent<Status>();
    agent_ = getComponent<NavMeshAgent>();
    if (status_) lastHealth_ = status_->health;
}

void MonsterMelee::Update() {
    float dt = time().deltaTime();
    cooldownLeft_ = std::max(0.0f, cooldownLeft_ - dt);
    replanLeft_ -= dt;
    if (!status_ || status_->dead()) return halt();
    // Each further hit restarts the stagger at its full time rather than adding to it.
    if (status_->health < lastHealth_) staggerLeft_ = staggerTime;
    lastHealth_ = status_->health;
    if (staggerLeft_ > 0) {
        staggerLeft_ = std::max(0.0f, staggerLeft_ - dt);
        return halt();
    }
    GameObject* player = world().findWithTag("Player");
    if (!player) return halt();
    Vec3 me = transform().position(), target = player->transform().position();
    float distance = groundDistance(me, target);
    if (distance > sightRange ||
        !AIController::lineOfSight(world(), gameObject(), *player, eyeHeight))
        return halt();
    if (distance > attackRange) return chase(target);
    halt();
    // With both at the same ground point there is no direction to face, so the rotation stays.
    if (distance > 1e-4f)
        transform().setRotation(Quat::lookRotation({target.x - me.x, 0, target.z - me.z}));
    strike(*player);
}

void MonsterMelee::halt() {
    if (agent_) agent_->isStopped = true;
}

void MonsterMelee::chase(Vec3 target) {
    if (!agent_) return;
    agent_->speed = moveSpeed;
    agent_->stoppingDistance = attackRange;
    // Released before the replan wait, so a halted monster is not held back for up to 0.5 seconds.
    agent_->isStopped = false;
    // Also a destination that could not be reached waits: a failing search costs the most.
    if (replanLeft_ > 0) return;
    replanLeft_ = kReplanSeconds;
    agent_->setDestination(target);
}

void MonsterMelee::strike(GameObject& player) {
    if (cooldownLeft_ > 0 || attackDamage <= 0) return;
    // A strike that does not land leaves the cooldown at 0, so the next frame in range may try
    // again.
    if (!strikeCharacter(player, attackDamage, *this)) return;
    cooldownLeft_ = attackCooldown;
    if (auto* sound = getComponent<AudioSource>()) sound->playOneShot();
}

} // namespace gs
