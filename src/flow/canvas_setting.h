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
        d.field("Result", &canvas_setting::Result, Required)
            .field("score", &canvas_setting::score, Required)
            .field("B1", &canvas_setting::B1, Required)
            .field("B2", &canvas_setting::B2, Required)
            .field("B3", &canvas_setting::B3, Required)
            .field("Star1", &canvas_setting::Star1, Required)
            .field("Star2", &canvas_setting::Star2, Required)
            .field("Star3", &canvas_setting::Star3, Required)
            .field("TimerImage", &canvas_setting::TimerImage, Required);
    }

private:
    Routine revealStars();
};

} // namespace gs
