#pragma once
// The character kit's AI controller: an enemy body with the kit's health. Every physics step
// (FixedUpdate) it first moves, then runs its recovery step:
// - sight: it sees the first active object tagged "Player" when that is within `chaseRadius`
//   (on the ground) and, with `needsSight`, nothing solid stands between its eyes and the
//   player's (a physics raycast at `eyeHeight` above both positions; triggers do not block);
// - locomotion: while alive, not staggered and `chase` is on, it walks towards the player it
//   sees (keeping its height), round static obstacles by the level's navigation, stopping at
//   `attackRange`; in range it strikes every `attackCooldown` seconds, lowering the player's
//   health by `attackDamage` through the player's setHealth (so it clamps and raises the
//   player's death) and setting the trigger "Attack" on its animator. An attack damage of 0
//   means it does not strike (a shooter keeps its distance and leaves the shooting to its
//   gun). A player it lost sight of is followed to where it was last seen.
// - an order (moveTo) replaces the chase until cleared: it walks to the spot and waits there;
// - a hit (takeDamage) staggers it for `staggerTime` seconds: no walking and no strikes, and
//   the trigger "Hit" on its animator; a dead body stands still (its navigation agent, if any,
//   is halted);
// - recoveryStep(), a hook the game may override: by default the ordinary recovery. While a
//   recovery delay (started by takeDamage) is pending it counts down by the step time;
//   otherwise health above the maximum is lowered to the maximum (at a maximum of 0 this
//   kills), and health below it moves towards it by linear interpolation with the factor
//   `healthRecovery` × step time. Recovery runs for a dead body too.

#include "platform/character_health.h"

#include <optional>
#include <vector>

namespace gs {

class World;

class AIController : public CharacterHealth {
public:
    float healthRecovery = 0;      // interpolation rate per second
    float healthRecoveryDelay = 0; // seconds after damage before recovery resumes
    bool chase = true;
    float chaseRadius = 10;
    float moveSpeed = 2.5f; // metres per second
    float attackRange = 1.5f;
    int attackDamage = 10;
    float attackCooldown = 1; // seconds between strikes
    bool needsSight = true;
    float eyeHeight = 0.5f;   // metres above the object's position
    float staggerTime = 0.3f; // seconds a hit holds it
    float bodyRadius = 0.5f;  // clearance kept from obstacles

    float recoveryDelayLeft() const { return recoveryDelayLeft_; }
    // The player it saw on the last step; null when it saw none.
    GameObject* seenTarget() const { return seen_.get(); }
    bool staggered() const { return staggerLeft_ > 0; }

    // Walks to `spot` (round obstacles) and waits there instead of chasing; false when the
    // spot cannot be reached (the order is not taken).
    bool moveTo(Vec3 spot);
    bool hasOrder() const { return order_.has_value(); }
    bool arrived() const;
    void clearOrder();

    void FixedUpdate();

    // Whether nothing solid stands between `from` and `to` at `eyeHeight` above both (the
    // colliders of both objects and their children never block).
    static bool lineOfSight(World& world, const GameObject& from, const GameObject& to,
                            float eyeHeight);

    static void describe(Describe<AIController>& d) {
        using C = AIController;
        d.base<CharacterHealth>()
            .fields<&C::healthRecovery, &C::healthRecoveryDelay, &C::chase, &C::chaseRadius,
                    &C::moveSpeed, &C::attackRange, &C::attackDamage, &C::attackCooldown,
                    &C::needsSight, &C::eyeHeight, &C::staggerTime, &C::bodyRadius>();
    }

protected:
    // Runs after the locomotion of each physics step; the default is recoverHealth().
    virtual void recoveryStep() { recoverHealth(); }
    // The kit's ordinary recovery (see above).
    void recoverHealth();
    void onDamaged(float amount) override;

private:
    void locomotion(float dt);
    void look();
    // Walks towards `goal` by at most `step` metres, round obstacles, and faces the way.
    void walkTowards(Vec3 goal, float step);
    void strike(GameObject& player);
    float recoveryDelayLeft_ = 0;
    float cooldownLeft_ = 0;
    float staggerLeft_ = 0;
    Ref<GameObject> seen_;
    std::optional<Vec3> lastSeen_;
    std::optional<Vec3> order_;
    std::vector<Vec3> route_;
    Vec3 routeGoal_;
    float routeAge_ = 0;
    bool routeFailed_ = false;
};

} // namespace gs
