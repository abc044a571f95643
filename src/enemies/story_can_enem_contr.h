#pragma once
// The continue button of a story panel: hides the panel and raises the two story flags. Both
// flags go back to false whenever such a component is created.

#include "platform/behaviour.h"

namespace gs {

struct story_can_enem_contr : Behaviour {
    Ref<GameObject> story_canvas;

    static bool active_enemies;
    static bool continuehogya;

    void Awake();
    void story_continue();

    static void describe(Describe<story_can_enem_contr>& d) {
        using C = story_can_enem_contr;
        d.fields<&C::story_canvas>().operations<&C::story_continue>();
    }
};

} // namespace gs
