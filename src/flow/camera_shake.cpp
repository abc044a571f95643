/*
 * Adds a fading offset to the camera in LateUpdate and takes it off in the next Update, which also
 * restarts the age when the kill counter has risen. applied_ and shaken_ record what was moved, so
 * the same object is put back even if another camera carries the tag by then.
 */
#include "flow/camera_shake.h"

#include "flow/feedback_settings.h"
#include "flow/vGameController.h"
#include "platform/application.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/world.h"

#include <cmath>

namespace gs {

GS_COMPONENT(CameraShake);

namespace feedback {
Vec3 shakeOffset(float age) {
    if (age < 0 || age >= kShakeTime) return {};
    float fade = 1 - age / kShakeTime;
    // Squared fade: at 0.2 s, fade is 0.5 and the reach 0.25 * 0.25 = 0.0625.
    float a = kShakeReach * fade * fade;
    // Unrelated frequencies per axis, so the wobble has no visible pattern.
    return {a * std::sin(age * 71.0f), a * std::sin(age * 53.0f + 1.3f),
            a * 0.5f * std::sin(age * 37.0f + 2.1f)};
}
} // namespace feedback

void CameraShake::Start() {
    kills_ = vGameController::kill;
}

void CameraShake::Update() {
    if (GameObject* camera = shaken_.get()) camera->transform().translate(Vec3{} - applied_);
    applied_ = {};
    shaken_ = {};
    if (vGameController::kill > kills_ && feedback::shakeOn(app().prefs())) age_ = 0;
    // Stored even when no shake starts, so switching shake on later replays no old kill.
    kills_ = vGameController::kill;
}

void CameraShake::LateUpdate() {
    age_ += time().unscaledDeltaTime();
    Vec3 offset = feedback::shakeOffset(age_);
    if (offset.x == 0 && offset.y == 0 && offset.z == 0) return;
    GameObject* camera = app().world().findWithTag("MainCamera");
    if (!camera) return;
    camera->transform().translate(offset);
    applied_ = offset;
    shaken_ = Ref<GameObject>(*camera);
}

} // namespace gs
