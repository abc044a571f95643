#pragma once
// The open-next-level operation of a scene control: counts "CurrentLevel" on by one, marks
// that level completed and reopens the level select, where the level after it is the next
// to play.

#include "platform/behaviour.h"

namespace gs {

struct LevelManagerFunctions : Behaviour {
    void NextLevelOpen();

    static void describe(Describe<LevelManagerFunctions>& d) {
        d.operations<&LevelManagerFunctions::NextLevelOpen>();
    }
};

} // namespace gs
