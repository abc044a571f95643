/*
 * Start() looks up the object's Animator and does nothing without one.
 */
#include "story/play_animation.h"

#include "platform/animator.h"

namespace gs {

GS_COMPONENT(playAnimation);

void playAnimation::Start() {
    if (auto* animator = getComponent<Animator>()) animator->play(AnimationNamed);
}

} // namespace gs
