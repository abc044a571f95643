/*
 * Chooses between two clip names by the stored level number; an unset number counts as 0 and so
 * takes the ordinary level clip.
 */
#include "flow/level_music.h"

#include "flow/level_rules.h"
#include "flow/progress_keys.h"
#include "platform/application.h"
#include "platform/audio_source.h"
#include "platform/object.h"

namespace gs {

GS_COMPONENT(LevelMusic);

void LevelMusic::Awake() {
    auto* source = gameObject().getComponent<AudioSource>();
    // Without a sound source on the same object there is nothing to set.
    if (!source) return;
    bool race = level_rules::isTimedLevel(app().prefs().getInt(keys::CurrentLevel, 0));
    source->clip = race ? raceClip : levelClip;
}

} // namespace gs
