#pragma once
// Picks the level's music before it starts: on the music object, ahead of its sound source,
// it sets that source's clip to `raceClip` in the timed levels (the races) and to `levelClip`
// elsewhere, so the source's play-on-wake plays the right loop from the first frame.

#include "platform/behaviour.h"

#include <string>

namespace gs {

struct LevelMusic : Behaviour {
    std::string levelClip = "LevelMusic";
    std::string raceClip = "RaceMusic";

    void Awake();

    static void describe(Describe<LevelMusic>& d) {
        using C = LevelMusic;
        d.fields<&C::levelClip, &C::raceClip>();
    }
};

} // namespace gs
