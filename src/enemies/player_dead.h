#pragma once
// Drowning, on the player's robot: the first water volume (tag "Water") it enters sets its
// health to 0 through the character kit (the kit's death and the level's failure follow) and
// leaves a death effect at the robot's position; later water does nothing.

#include "platform/behaviour.h"

namespace gs {

struct PlayerDead : Behaviour {
    Template DeathParticle;
    bool yes = false; // the robot has drowned

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<PlayerDead>& d) {
        d.fields<&PlayerDead::DeathParticle, &PlayerDead::yes>();
    }
};

} // namespace gs
