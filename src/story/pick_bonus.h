#pragma once
// Collects coin bonuses (tag "Bonus") on the player's body: the bonus goes at once, the bonus
// image shows for 1.2 s, and 0.7 s after the touch the bonus waits to be booked: `adding` is
// raised and `waiting` counts it. The level controller books every waiting bonus (100 coins
// each) in one go with takeWaiting(), so two bonuses raised in the same frame are both paid.
// A bonus touched again before its removal is collected once.

#include "platform/behaviour.h"

#include <vector>

namespace gs {

struct Pick_Bonus : Behaviour {
    Ref<GameObject> BonusImage;

    // A collected bonus waits to be booked.
    static bool adding;
    // How many collected bonuses wait to be booked.
    static int waiting;

    // The number of bonuses to book now (at least 1 while `adding` is raised, 0 otherwise);
    // nothing waits afterwards.
    static int takeWaiting();

    void Awake();
    void OnTriggerEnter(GameObject& other);
    Routine collect();

    static void describe(Describe<Pick_Bonus>& d) { d.fields<&Pick_Bonus::BonusImage>(); }

private:
    std::vector<Ref<GameObject>> taken_; // bonuses collected whose removal is still due
};

} // namespace gs
