#pragma once
// A loading screen: shows the medium-rectangle banner, waits 8 s of game time (longer in real
// time while the game runs slowed) and then loads the scene named by `SceneName`, however
// quickly that scene could load. A name missing from the scene list is logged when the load
// is asked for, and the screen stays.

#include "platform/behaviour.h"

#include <string>

namespace gs {

struct LoadingLevel : Behaviour {
    std::string SceneName;

    // Seconds of game time every loading screen shows.
    static constexpr double kWaitSeconds = 8;

    Routine Awake();

    static void describe(Describe<LoadingLevel>& d) {
        d.fields<required<&LoadingLevel::SceneName>>();
    }
};

} // namespace gs
