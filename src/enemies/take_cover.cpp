/*
 * Update is a small state machine driven by drops in the AI's health: Fighting leads to Going once
 * a spot is found and the move order is accepted, Going to Hiding on arrival, and Hiding back to
 * Fighting when the timer runs out. findCover proposes spots and hidden judges the line of sight.
 * Clearing the order at the end hands movement back to the AI.
 */
#include "enemies/take_cover.h"

#include "enemies/level_random.h"
#include "platform/ai_controller.h"
#include "platform/nav_mesh_agent.h"
#include "platform/physics_query.h"
#include "platform/world.h"

#include <cmath>

namespace gs {

GS_COMPONENT(TakeCover);

namespace {
constexpr int kDirections = 16;
constexpr float kRingStep = 1; // metres between the rings of spots tried
constexpr float kPi = 3.14159265f;

// Climbs the parents from object, so root itself and everything below it match; null gives false.
bool within(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}
} // namespace

void TakeCover::Awake() {
    if (auto* ai = getComponent<AIController>()) lastHealth_ = ai->currentHealth();
}

void TakeCover::Update() {
    auto* ai = getComponent<AIController>();
    if (!ai) return;
    float health = ai->currentHealth();
    bool hurt = health < lastHealth_;
    // Stored on each frame, so healing raises the baseline and the next smaller drop still counts
    // as a hurt.
    lastHealth_ = health;
    if (ai->isDead()) {
        phase_ = Phase::Fighting;
        return;
    }
    if (hurt && phase_ == Phase::Hiding) hideLeft_ = hideTime;
    if (hurt && phase_ == Phase::Fighting) {
        GameObject* player = world().findWithTag("Player");
        auto spot = player ? findCover(*player) : std::nullopt;
        // If the order is refused the phase stays Fighting, and the search runs again at the next
        // hurt.
        if (spot && ai->moveTo(*spot)) phase_ = Phase::Going;
    }
    if (phase_ == Phase::Going && ai->arrived()) {
        phase_ = Phase::Hiding;
        hideLeft_ = hideTime;
    }
    if (phase_ == Phase::Hiding) {
        hideLeft_ -= time().deltaTime();
        if (hideLeft_ <= 0) {
            ai->clearOrder();
            phase_ = Phase::Fighting;
        }
    }
}

bool TakeCover::hidden(const GameObject& player, Vec3 spot) const {
    Vec3 up{0, eyeHeight, 0};
    Vec3 eye = player.transform().position() + up;
    Vec3 towards = spot + up - eye;
    QueryOptions options;
    options.ignore = &player;
    auto hit = Physics::raycast(world(), eye, towards, length(towards), options);
    // A hit on the soldier's own body is no cover, since that body will not stay where it stands
    // now.
    return hit && !within(hit->object, gameObject());
}

std::optional<Vec3> TakeCover::findCover(const GameObject& player) const {
    Vec3 me = transform().position();
    auto* ai = getComponent<AIController>();
    float radius = ai ? ai->bodyRadius : 0.5f;
    // The ring's first direction comes from the level's generator, so equal soldiers spread.
    float turn = enemies::randomBetween(world(), 0, 2 * kPi);
    // Rings grow outwards, so the first spot accepted lies on the nearest ring that has one. A
    // radius of 8 gives 8 rings of 16 directions, 128 spots at most; the small tolerance keeps the
    // outermost ring despite rounding.
    for (float ring = kRingStep; ring <= searchRadius + 1e-3f; ring += kRingStep)
        for (int i = 0; i < kDirections; ++i) {
            float a = turn + 2 * kPi * static_cast<float>(i) / kDirections;
            Vec3 spot = me + Vec3{std::cos(a) * ring, 0, std::sin(a) * ring};
            if (!Navigation::clearLine(world(), spot, spot, radius)) continue; // in a wall
            if (!hidden(player, spot)) continue;
            if (Navigation::route(world(), me, spot, radius)) return spot;
        }
    return std::nullopt;
}

} // namespace gs
