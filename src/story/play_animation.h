#pragma once
// Plays one animator state on the object when it is created.

#include "platform/behaviour.h"

#include <string>

namespace gs {

struct playAnimation : Behaviour {
    std::string AnimationNamed;

    void Start();

    static void describe(Describe<playAnimation>& d) { d.fields<&playAnimation::AnimationNamed>(); }
};

} // namespace gs
