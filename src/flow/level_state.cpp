#include "flow/level_state.h"

#include "enemies/one_by_one.h"
#include "flow/vGameController.h"
#include "story/bonus_for_player.h"
#include "story/pick_bonus.h"
#include "story/story.h"
#include "vehicles/detection.h"
#include "vehicles/transformation.h"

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
GS_STATIC(vGameController, kill);
GS_STATIC(vGameController, LevelEnemies);
GS_STATIC(vGameController, Check_MFailed);
GS_STATIC(vGameController, Check_MComplete);
GS_STATIC(vGameController, MissionComplete);
GS_STATIC(vGameController, starsNumber);
GS_STATIC(vGameController, Time_Runnig);
GS_STATIC(vGameController, Active_Enemies);
GS_STATIC(vGameController, ContinueAfterStory);

// LevelEnemies is left alone: the late pass copies it from the level's published target.
void levelStart() {
    vGameController::kill = 0;
    // A level always begins on foot with the race clock stopped, whatever the level before
    // was left in (a vehicle, a running race).
    Transformation::vehicleNumber = 0;
    vGameController::Time_Runnig = false;
    vGameController::Check_MComplete = false;
    vGameController::Check_MFailed = false;
    vGameController::MissionComplete = false;
    vGameController::starsNumber = 0;
    vGameController::Active_Enemies = false;
    vGameController::ContinueAfterStory = false;
    // The staging flag cleared as at the start of a run (its first answer, at no kills, wakes
    // nobody), the bonus drop armed, and no bonus waiting to be booked.
    OneByOne::Ok = false;
    Bonus_for_Player::onkz = false;
    Pick_Bonus::adding = false;
    Pick_Bonus::waiting = 0;
    // No story continued yet, and no liftable car in reach.
    Story::continues = 0;
    detection::current_car_No = 0;
    detection::current_car = {};
}

} // namespace gs
