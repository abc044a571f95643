#pragma once
// Sits on each result panel and reveals its parts one after another when the panel shows:
// the result line, then (after a completion) one to three stars, then the score and the
// panel's three buttons.

#include "platform/behaviour.h"

namespace gs {

struct canvas_setting : Behaviour {
    Ref<GameObject> Result;
    Ref<GameObject> score;
    Ref<GameObject> B1, B2, B3;
    Ref<GameObject> Star1, Star2, Star3;
    Ref<GameObject> TimerImage;

    void OnEnable();
    Routine LetsGo();

    static void describe(Describe<canvas_setting>& d) {
        using C = canvas_setting;
        d.fields<required<&C::Result>, required<&C::score>, required<&C::B1>, required<&C::B2>,
                 required<&C::B3>, required<&C::Star1>, required<&C::Star2>, required<&C::Star3>,
                 required<&C::TimerImage>>();
    }

private:
    Routine revealStars();
};

} // namespace gs
