#pragma once
// Drops a coin bonus 2 s after its enemy's death, half a unit above the enemy, with the
// enemy's rotation. `onkz` is shared by every such component: the first death after it was
// last armed drops, later deaths do not, and every new Bonus_for_Player (an enemy switched on
// or created later) arms it again for the deaths that follow. Whether an enemy drops is
// decided once, on the first frame its death is seen, so it drops at most one bonus.

#include "platform/ai_controller.h"
#include "platform/behaviour.h"

namespace gs {

struct Bonus_for_Player : Behaviour {
    Ref<AIController> E_control;
    Template bonus_thing;

    static bool onkz; // a drop has been started since the last arming

    void Awake();
    void LateUpdate();
    Routine give_bonus();

    static void describe(Describe<Bonus_for_Player>& d) {
        d.fields<&Bonus_for_Player::E_control, &Bonus_for_Player::bonus_thing>();
    }

private:
    bool deathSeen_ = false;
};

} // namespace gs
