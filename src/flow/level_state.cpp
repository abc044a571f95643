#include "flow/level_state.h"

#include "flow/vGameController.h"
#include "platform/statics.h"

namespace gs {

int vGameController::kill = 0;
int vGameController::LevelEnemies = 0;
bool vGameController::Check_MFailed = false;
bool vGameController::Check_MComplete = false;
bool vGameController::MissionComplete = false;
int vGameController::starsNumber = 0;
bool vGameController::Time_Runnig = false;
bool vGameController::Active_Enemies = false;
bool vGameController::ContinueAfterStory = false;
// What a level start puts back. The race clock stops too, whatever the level before was left
// in. LevelEnemies is left alone: the late pass copies it from the level's published target.
GS_LEVEL_STATIC(vGameController, kill, 0);
GS_STATIC(vGameController, LevelEnemies);
GS_LEVEL_STATIC(vGameController, Check_MFailed, false);
GS_LEVEL_STATIC(vGameController, Check_MComplete, false);
GS_LEVEL_STATIC(vGameController, MissionComplete, false);
GS_LEVEL_STATIC(vGameController, starsNumber, 0);
GS_LEVEL_STATIC(vGameController, Time_Runnig, false);
GS_LEVEL_STATIC(vGameController, Active_Enemies, false);
GS_LEVEL_STATIC(vGameController, ContinueAfterStory, false);

void levelStart() {
    statics::resetForLevelStart();
}

} // namespace gs
