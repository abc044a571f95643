/*
 * The shared base does all the counting, and each car class supplies just its first level. The
 * saved level is read at the moment of a qualifying hit.
 */
#include "enemies/target_cars.h"

#include "enemies/player_tags.h"
#include "flow/progress_keys.h"
#include "flow/vGameController.h"

namespace gs {

GS_COMPONENT(Car_Yellow);
GS_COMPONENT(Car_color_Ambulance_Destroy);
GS_COMPONENT(Car_color_Red_Destroy);

namespace {
// The later of a target car's two levels.
constexpr int kSecondRound = 20;
} // namespace

void TargetCar::OnTriggerEnter(GameObject& other) {
    ++firehitCount;
    if (!other.compareTag(tags::Attack) || firehitCount < 2) return;
    firehitCount = 0;
    // The count has already been cleared, so hits in other levels restart it too.
    if (inItsLevel()) ++vGameController::kill;
}

bool TargetCar::inItsLevel() const {
    return countsIn(app().prefs().getInt(keys::CurrentLevel, 0));
}

bool TargetCar::countsIn(int level) const {
    return level == level_ || level == level_ + kSecondRound;
}

} // namespace gs
