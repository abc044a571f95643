#include "platform/ai_controller.h"

#include "platform/animator.h"
#include "platform/nav_mesh_agent.h"
#include "platform/physics_query.h"
#include "platform/world.h"
#include "runtime/kits/ground_motion.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(AIController);

namespace {
// A route is planned again this often, or when its goal moved this far.
constexpr float kReplanSeconds = 0.5f;
constexpr float kReplanDistance = 1;
// Close enough to a corner, an order's spot or a last-seen place to count as there.
constexpr float kThere = 0.2f;

bool within(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}
} // namespace

void AIController::FixedUpdate() {
    float dt = time().deltaTime();
    locomotion(dt);
    recoveryStep();
}

void AIController::onDamaged(float /*amount*/) {
    recoveryDelayLeft_ = healthRecoveryDelay;
    if (isDead() || staggerTime <= 0) return;
    staggerLeft_ = staggerTime;
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Hit");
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

bool AIController::lineOfSight(World& world, const GameObject& from, const GameObject& to,
                               float eyeHeight) {
    Vec3 up{0, eyeHeight, 0};
    Vec3 origin = from.transform().position() + up;
    Vec3 towards = to.transform().position() + up - origin;
    float distance = length(towards);
    if (distance < 1e-4f) return true;
    // Most often nothing but the two stands on the line: a ray that skips both says so
    // without testing the target's shape. Only when something else is hit does it matter
    // whether the target's own colliders come before it.
    QueryOptions options;
    options.ignore = &from;
    options.ignoreToo = &to;
    if (!Physics::raycast(world, origin, towards, distance, options)) return true;
    options.ignoreToo = nullptr;
    auto hit = Physics::raycast(world, origin, towards, distance, options);
    return !hit || within(hit->object, to);
}

bool AIController::moveTo(Vec3 spot) {
    if (!Navigation::route(world(), transform().position(), spot, bodyRadius)) return false;
    order_ = spot;
    route_.clear();
    routeFailed_ = false;
    return true;
}

bool AIController::arrived() const {
    return order_ && ground::distance(transform().position(), *order_) < kThere;
}

void AIController::clearOrder() {
    order_.reset();
    route_.clear();
}

void AIController::look() {
    seen_ = {};
    GameObject* player = world().findWithTag("Player");
    if (!player) return;
    if (ground::distance(transform().position(), player->transform().position()) > chaseRadius)
        return;
    if (needsSight && !lineOfSight(world(), gameObject(), *player, eyeHeight)) return;
    seen_ = player;
    lastSeen_ = player->transform().position();
}

void AIController::walkTowards(Vec3 goal, float step) {
    Transform& t = transform();
    Vec3 me = t.position();
    Vec3 next = goal;
    if (Navigation::clearLine(world(), me, goal, bodyRadius)) {
        route_.clear();
        routeFailed_ = false;
    } else {
        // A goal that could not be reached is tried again only after a while: a search that
        // fails looks at the whole ground.
        bool stale =
            routeAge_ > kReplanSeconds || ground::distance(routeGoal_, goal) > kReplanDistance;
        if (stale || (route_.empty() && !routeFailed_)) {
            auto planned = Navigation::route(world(), me, goal, bodyRadius);
            route_ = planned ? std::move(*planned) : std::vector<Vec3>{};
            routeFailed_ = !planned;
            routeGoal_ = goal;
            routeAge_ = 0;
        }
        while (route_.size() > 1 && ground::distance(me, route_.front()) < kThere)
            route_.erase(route_.begin());
        if (route_.empty()) return; // nowhere to go from here
        next = route_.front();
    }
    float distance = ground::distance(me, next);
    if (distance < 1e-4f) return;
    float yaw = ground::yawOf(next - me);
    t.setRotation(Quat::euler(0, yaw, 0));
    Vec3 to = me + ground::directionOf(yaw) * std::min(step, distance);
    t.setPosition(Navigation::keepApart(world(), gameObject(), me, to, bodyRadius));
}

void AIController::locomotion(float dt) {
    cooldownLeft_ = std::max(0.0f, cooldownLeft_ - dt);
    routeAge_ += dt;
    if (isDead()) {
        seen_ = {};
        if (auto* agent = getComponent<NavMeshAgent>()) agent->isStopped = true;
        return;
    }
    look();
    if (staggerLeft_ > 0) {
        staggerLeft_ = std::max(0.0f, staggerLeft_ - dt);
        return;
    }
    if (order_) {
        if (!arrived()) walkTowards(*order_, moveSpeed * dt);
        return;
    }
    if (!chase) return;
    GameObject* player = seen_.get();
    Transform& t = transform();
    Vec3 me = t.position();
    if (!player) {
        // Goes to look where the player was last seen, then waits there.
        if (lastSeen_ && ground::distance(me, *lastSeen_) > std::max(kThere, attackRange))
            walkTowards(*lastSeen_, moveSpeed * dt);
        else
            lastSeen_.reset();
        return;
    }
    Vec3 target = player->transform().position();
    float distance = ground::distance(me, target);
    if (distance > 1e-4f) t.setRotation(Quat::euler(0, ground::yawOf(target - me), 0));
    if (distance > attackRange) {
        walkTowards(target, std::min(moveSpeed * dt, distance - attackRange));
        return;
    }
    strike(*player);
}

void AIController::strike(GameObject& player) {
    if (cooldownLeft_ > 0 || attackDamage <= 0) return;
    if (strikeCharacter(player, attackDamage, *this)) cooldownLeft_ = attackCooldown;
}

} // namespace gs
