#pragma once
// The character kit's AI controller: an enemy body with the kit's health. Every physics step
// (FixedUpdate) it first moves, then runs its recovery step:
// - locomotion: while alive and `chase` is on, it walks over the ground (keeping its height)
//   towards the first active object tagged "Player" when that is within `chaseRadius`,
//   stopping at `attackRange`; in range it strikes every `attackCooldown` seconds, lowering
//   the player's health by `attackDamage` through the player's setHealth (so it clamps and
//   raises the player's death) and setting the trigger "Attack" on its animator;
// - recoveryStep(), a hook the game may override: by default the ordinary recovery. While a
//   recovery delay (started by takeDamage) is pending it counts down by the step time;
//   otherwise health above the maximum is lowered to the maximum (at a maximum of 0 this
//   kills), and health below it moves towards it by linear interpolation with the factor
//   `healthRecovery` × step time. Recovery runs for a dead body too.

#include "platform/character_health.h"

namespace gs {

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

    float recoveryDelayLeft() const { return recoveryDelayLeft_; }

    void FixedUpdate();

    static void describe(Describe<AIController>& d) {
        using C = AIController;
        d.base<CharacterHealth>()
            .fields<&C::healthRecovery, &C::healthRecoveryDelay, &C::chase, &C::chaseRadius,
                    &C::moveSpeed, &C::attackRange, &C::attackDamage, &C::attackCooldown>();
    }

protected:
    // Runs after the locomotion of each physics step; the default is recoverHealth().
    virtual void recoveryStep() { recoverHealth(); }
    // The kit's ordinary recovery (see above).
    void recoverHealth();
    void onDamaged(float amount) override;

private:
    void locomotion(float dt);
    float recoveryDelayLeft_ = 0;
    float cooldownLeft_ = 0;
};

} // namespace gs
