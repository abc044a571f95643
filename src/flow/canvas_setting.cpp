/*
 * Reveals the result panel in timed steps, in a routine started each time the panel is enabled.
 * The outcome and the star count are read from vGameController only when the routine reaches them,
 * so both must be set by then.
 */
#include "flow/canvas_setting.h"

#include "flow/level_rules.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "flow/vGameController.h"

namespace gs {

GS_COMPONENT(canvas_setting);

void canvas_setting::OnEnable() {
    if (level_rules::isTimedLevel(app().prefs().getInt(keys::CurrentLevel, 0)))
        scene::setActive(TimerImage, true);
    startRoutine(LetsGo());
}

Routine canvas_setting::LetsGo() {
    co_await WaitForSeconds{2.3};
    scene::setActive(Result, true);
    // Without a completion the score comes after 2.3 + 1.5 = 3.8 s; with three stars, after 2.3 +
    // 1 + 2 + 1.5 = 6.8 s.
    if (!vGameController::MissionComplete) {
        co_await WaitForSeconds{1.5};
    } else {
        co_await WaitForSeconds{1};
        co_await revealStars();
        // Cleared after use, so a later panel shows stars only if a new completion sets it.
        vGameController::MissionComplete = false;
        co_await WaitForSeconds{1.5};
    }
    scene::setActive(score, true);
    co_await WaitForSeconds{1.5};
    scene::setActive(B1, true);
    co_await WaitForSeconds{1.5};
    scene::setActive(B2, true);
    co_await WaitForSeconds{1};
    scene::setActive(B3, true);
}

Routine canvas_setting::revealStars() {
    switch (vGameController::starsNumber) {
    case 1:
        scene::setActive(Star1, true);
        break;
    case 2:
        scene::setActive(Star1, true);
        co_await WaitForSeconds{1.5};
        scene::setActive(Star2, true);
        break;
    case 3:
        scene::setActive(Star1, true);
        co_await WaitForSeconds{1};
        scene::setActive(Star2, true);
        co_await WaitForSeconds{1};
        scene::setActive(Star3, true);
        break;
    default:
        break;
    }
}

} // namespace gs
