/*
 * Update turns the helicopter's current lift into an angle for this frame; without a helicopter
 * the rotor idles.
 */
#include "props/rotor_spin.h"

namespace gs {

GS_COMPONENT(RotorSpin);

void RotorSpin::Start() {
    helicopter_ = Ref<Helicopter>(gameObject().getComponentInParent<Helicopter>());
    if (!helicopter_)
        world().log().warning("RotorSpin on " + gameObject().path() +
                              " has no Helicopter above it");
}

float RotorSpin::rate() const {
    float lift = helicopter_ ? helicopter_->lift() : 0;
    // At hover lift 0.5 the defaults give 120 + 960 * 0.5 = 600.
    return idleRate + (fullRate - idleRate) * lift;
}

void RotorSpin::Update() {
    float step = rate() * time().deltaTime();
    transform().rotate(axis * step);
}

} // namespace gs
