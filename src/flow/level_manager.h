#pragma once
// The level select's operations that other scenes call.

#include "platform/prefs.h"

namespace gs {

class LevelManager {
public:
    // Marks the level being played as completed: "Level" + "CurrentLevel" (default 0) = 1.
    static void LevelCompleted(Prefs& prefs);
};

} // namespace gs
