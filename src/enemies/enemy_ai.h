#pragma once
// What the game adds to the kits' enemies:
// - EnemyAI, the character kit's AI controller with the counting step: on the first physics
//   step on which the enemy is dead with health at 0 or below, its death is counted once in
//   vGameController::kill and left for the staged activation to answer (OneByOne::Ok false);
//   on every other step the kit's ordinary recovery runs.
// - EnemyStatus, the action-RPG kit's status whose death, for an object tagged "Enemy",
//   first leaves the death for the staged activation to answer, and counts itself in kill
//   once, whatever killed it (a receiver, a kill zone or a bullet's blast).

#include "platform/ai_controller.h"
#include "platform/status.h"

namespace gs {

class EnemyAI : public AIController {
public:
    bool check_death = false; // this enemy's death has been counted

    static void describe(Describe<EnemyAI>& d) {
        d.base<AIController>().fields<&EnemyAI::check_death>();
    }

protected:
    void recoveryStep() override;
};

class EnemyStatus : public Status {
public:
    static void describe(Describe<EnemyStatus>& d) { d.base<Status>(); }

protected:
    void beforeDeath() override;
};

namespace monsters {
// Kills the monster through its status and counts it in kill, once per monster: a monster
// that is already dead (killed by another receiver in the same step, or by anything else) is
// neither killed again nor counted. An EnemyStatus counts itself in its death; the kit's own
// status is counted here. True when this call killed it.
bool killAndCount(Status& status);
} // namespace monsters

} // namespace gs
