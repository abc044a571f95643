/*
 * With "CurrentLevel" at 4 this stores 5 and sets "Level5" to 1 before loading the level select;
 * an unset level counts as 0.
 */
#include "flow/level_manager_functions.h"

#include "flow/progress_keys.h"

namespace gs {

GS_COMPONENT(LevelManagerFunctions);

void LevelManagerFunctions::NextLevelOpen() {
    Prefs& prefs = app().prefs();
    int level = prefs.getInt(keys::CurrentLevel, 0) + 1;
    prefs.setInt(keys::CurrentLevel, level);
    prefs.setInt(keys::level(level), 1);
    world().loadScene("LevelManager");
}

} // namespace gs
