/*
 * Start is an endless cycle of waiting until due, swinging open, pausing and swinging shut, with
 * swing driving openness_ and pose turning it into a rotation.
 */
#include "props/helicopter_door.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(HelicopterDoor);

Routine HelicopterDoor::Start() {
    helicopter_ = Ref<Helicopter>(gameObject().getComponentInParent<Helicopter>());
    shut_ = transform().localRotation();
    landingsSeen_ = helicopter_ ? helicopter_->landings() : 0;
    for (;;) {
        double since = time().time();
        co_await WaitUntil{[this, since] { return due(since); }};
        // Noted before the swing, so a landing during the cycle still differs afterwards and
        // reopens the door at once.
        if (helicopter_) landingsSeen_ = helicopter_->landings();
        co_await swing(0, 1);
        co_await WaitForSeconds{openSeconds};
        co_await swing(1, 0);
    }
}

bool HelicopterDoor::due(double since) const {
    if (helicopter_ && helicopter_->landings() != landingsSeen_) return true;
    return every > 0 && time().time() - since >= every;
}

Routine HelicopterDoor::swing(float from, float to) {
    float elapsed = 0;
    // A swing time of zero skips the loop, and with it the division, and goes straight to the end
    // pose.
    while (elapsed < swingSeconds) {
        openness_ = from + (to - from) * (elapsed / swingSeconds);
        pose();
        co_await NextFrame{};
        elapsed += time().deltaTime();
    }
    openness_ = to;
    pose();
}

void HelicopterDoor::pose() {
    transform().setLocalRotation(shut_ * Quat::euler({0, openAngle * openness_, 0}));
}

} // namespace gs
