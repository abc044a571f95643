/*
 * Stores the completion first and only then asks for the scene load.
 */
#include "flow/mission_complete.h"

#include "flow/level_manager.h"

namespace gs {

GS_COMPONENT(missionComplete);

void missionComplete::LevelComplete() {
    LevelManager::LevelCompleted(app().prefs());
    world().loadScene(0);
}

} // namespace gs
