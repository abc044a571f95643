#pragma once
// Sits on each level's content object: places the player at the level's start point and
// publishes the level's kill target and end-condition flag for the level controller.

#include "platform/behaviour.h"

namespace gs {

struct level_setting : Behaviour {
    int enemies = 0;
    Ref<GameObject> GamePlayer;
    Ref<GameObject> Position;
    static int enemies_count; // the published kill target; 1 until a level publishes its own
    bool condition = false;
    static bool EndCondition; // the published end-condition flag

    void Awake();
    void Update();

    static void describe(Describe<level_setting>& d) {
        using C = level_setting;
        d.fields<&C::enemies, &C::GamePlayer, required<&C::Position>, &C::condition>();
    }
};

} // namespace gs
