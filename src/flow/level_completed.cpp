/*
 * Stores 1 under the key of the current level, which unlocks it.
 */
#include "flow/level_manager.h"
#include "flow/progress_keys.h"

namespace gs {

void LevelManager::LevelCompleted(Prefs& prefs) {
    prefs.setInt(keys::level(prefs.getInt(keys::CurrentLevel, 0)), 1);
}

} // namespace gs
