/*
 * Feeds enemy deaths into the shared kill count and clears OneByOne::Ok, by two routes: polling in
 * the AI controller's recovery step, and a hook in the status's death.
 */
#include "enemies/enemy_ai.h"

#include "enemies/one_by_one.h"
#include "enemies/player_tags.h"
#include "flow/vGameController.h"

namespace gs {

GS_COMPONENT(EnemyAI);
GS_COMPONENT(EnemyStatus);

void EnemyAI::recoveryStep() {
    if (currentHealth() <= 0 && isDead() && !check_death) {
        check_death = true;
        ++vGameController::kill;
        OneByOne::Ok = false;
        return;
    }
    recoverHealth();
}

void EnemyStatus::beforeDeath() {
    if (gameObject().compareTag(tags::Monster)) OneByOne::Ok = false;
    ++vGameController::kill;
}

bool monsters::killAndCount(Status& status) {
    // Checked before anything changes, so a second call in the same step leaves Ok and kill alone.
    if (status.dead()) return false;
    // Also for a monster whose status is the kit's own, without the game's addition.
    if (status.gameObject().compareTag(tags::Monster)) OneByOne::Ok = false;
    status.die();
    if (!dynamic_cast<EnemyStatus*>(&status)) ++vGameController::kill;
    return true;
}

} // namespace gs
