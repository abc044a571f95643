/*
 * Turns its object a little each frame in proportion to the frame's length, so 90 degrees per
 * second over 0.02 seconds is a step of 1.8 degrees.
 */
#include "platform/constant_spin.h"

#include "platform/time.h"

namespace gs {

void ConstantSpin::Update() {
    Vec3 step = degreesPerSecond * time().deltaTime();
    Transform& t = transform();
    if (worldSpace)
        t.setRotation(Quat::euler(step) * t.rotation());
    else
        t.rotate(step);
}

void ConstantSpin::describe(Describe<ConstantSpin>& d) {
    d.fields<&ConstantSpin::degreesPerSecond, &ConstantSpin::worldSpace>();
}

GS_COMPONENT(ConstantSpin);

} // namespace gs
