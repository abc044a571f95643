#pragma once
// The tutorial gate of the boot scene: the tutorial window shows until the player has skipped
// it once ("Tutorial" stored as 1); from then on every start goes straight to the main menu.

#include "platform/behaviour.h"

namespace gs {

struct loading_handler : Behaviour {
    Ref<GameObject> TutorialWindow;

    void Awake();
    void SkipButton();

    static void describe(Describe<loading_handler>& d) {
        using C = loading_handler;
        d.fields<required<&C::TutorialWindow>>().operations<&C::SkipButton>();
    }
};

} // namespace gs
