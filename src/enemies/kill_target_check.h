#pragma once
// The content check of a level's kill target: what a level content object (one carrying
// level_setting) holds that can raise `kill` — its enemies (character-kit enemies that count
// their own deaths and monsters, also switched off ones waiting to be staged, those that
// spawners create, and those that its wakers and stories switch on from elsewhere in the
// scene), its key points and blast triggers, and target cars that count in its level (they
// count every second attack for as long as they stand, so they make any target reachable) —
// against its level_setting `enemies`.

#include "platform/object.h"
#include "platform/scene_check.h"

#include <string>
#include <vector>

namespace gs::enemies {

struct KillSources {
    int enemies = 0;
    int keyPoints = 0;      // key points and blast triggers: one kill each
    bool targetCar = false; // a target car counting in this level: no upper bound

    int total() const { return enemies + keyPoints; }
    bool reaches(int target) const { return targetCar || target <= total(); }
};

// What `level` holds; `levelNumber` is its number in the level controller's list (1 for the
// first), or 0 when unknown (then any target car is taken to count).
KillSources killSources(const GameObject& level, int levelNumber);

// Checks every level content object among `roots` and their children (the level numbers come
// from the level controller, vGameController, found there): a target beyond what the level
// holds is a problem; a level holding nothing at all that raises kill is a warning (a level
// not written yet). Registered with the content check.
void checkKillTargets(const std::vector<GameObject*>& roots, SceneCheckReport& report);

} // namespace gs::enemies
