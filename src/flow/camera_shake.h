#pragma once
// Shakes the camera in play when something blows up: every rise of the kill counter (an enemy
// or objective gone in a blast) starts a short shake of the first active object tagged
// "MainCamera", unless camera shake is off in the progress store. The offset is added after
// the follow cameras have placed the camera (late pass) and taken off again before they place
// it next (update pass), so it never feeds into their smoothing.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace gs {

namespace feedback {
inline constexpr float kShakeTime = 0.4f, kShakeReach = 0.25f; // seconds, metres
// The camera's offset `age` seconds into a shake: a fading wobble on all three axes.
Vec3 shakeOffset(float age);
} // namespace feedback

struct CameraShake : Behaviour {
    void Start();
    void Update();
    void LateUpdate();

    static void describe(Describe<CameraShake>&) {}

private:
    Ref<GameObject> shaken_;
    Vec3 applied_;
    int kills_ = 0;
    float age_ = feedback::kShakeTime;
};

} // namespace gs
