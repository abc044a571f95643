#pragma once
// Buttons that hide themselves on every third press. The three classes are the same; scenes
// name whichever their buttons were given.

#include "platform/behaviour.h"

namespace gs {

// Counts a press; the third hides `button` and starts the count again.
void countPress(int& presses, const Ref<GameObject>& button);

#define GS_SELF_HIDING_BUTTON(Name)                                                                \
    struct Name : Behaviour {                                                                      \
        int Lalala = 0;                                                                            \
        Ref<GameObject> Button;                                                                    \
        void clickshlick() { countPress(Lalala, Button); }                                         \
        static void describe(Describe<Name>& d) {                                                  \
            d.fields<&Name::Lalala, &Name::Button>().operations<&Name::clickshlick>();             \
        }                                                                                          \
    }

GS_SELF_HIDING_BUTTON(click);
GS_SELF_HIDING_BUTTON(click1);
GS_SELF_HIDING_BUTTON(click2);

#undef GS_SELF_HIDING_BUTTON

} // namespace gs
