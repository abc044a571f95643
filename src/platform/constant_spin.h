#pragma once
// Turns its object at a constant angular speed, every frame, in scaled game time; switch it
// off (setEnabled(false)) to stop the turning.

#include "platform/describe.h"
#include "platform/math.h"
#include "platform/object.h"

namespace gs {

class ConstantSpin final : public Behaviour {
public:
    Vec3 degreesPerSecond{0, 90, 0}; // about each local axis (world axes when `worldSpace`)
    bool worldSpace = false;

    void Update();
    static void describe(Describe<ConstantSpin>& d);
};

} // namespace gs
