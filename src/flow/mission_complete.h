#pragma once
// A scene control that marks the level being played as completed and returns to the first
// scene (build index 0).

#include "platform/behaviour.h"

namespace gs {

struct missionComplete : Behaviour {
    void LevelComplete();

    static void describe(Describe<missionComplete>& d) {
        d.operations<&missionComplete::LevelComplete>();
    }
};

} // namespace gs
