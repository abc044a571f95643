/*
 * Answers trigger contacts from objects tagged as attacks: one receiver only changes the AI
 * controller's maximum health, the other does its own damage and hands the kill to killAndCount. A
 * third just logs particle hits.
 */
#include "enemies/enemy_hits.h"

#include "enemies/enemy_ai.h"
#include "enemies/enemy_lookup.h"
#include "enemies/player_tags.h"
#include "platform/animator.h"
#include "platform/log.h"

namespace gs {

GS_COMPONENT(dec_health);
GS_COMPONENT(parical_health);
GS_COMPONENT(destroy_Cube);

namespace {
constexpr int kMonsterHit = 20;
constexpr const char* kMonsterHitState = "KB_Hit_m_LowLeft_Weak";
} // namespace

void dec_health::Awake() {
    E_controller = enemies::controllerOf(*this, "dec_health");
}

void dec_health::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag(tags::Attack) || !E_controller) return;
    E_controller->maxHealth = 0;
}

void parical_health::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag(tags::Attack)) return;
    Status* status = getComponent<Status>();
    if (!status) return;
    // With 50 health the hits leave 30, 10 and -10, so the third one kills.
    status->health -= kMonsterHit;
    if (auto* animator = getComponent<Animator>()) animator->play(kMonsterHitState);
    if (status->health > 0 || dead) return;
    monsters::killAndCount(*status);
    // Set also when killAndCount returned false because something else had killed the monster
    // first.
    dead = true;
}

void destroy_Cube::OnParticleCollision(GameObject& /*other*/) {
    log().info("Particle Hit");
}

} // namespace gs
