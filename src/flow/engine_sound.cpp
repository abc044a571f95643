/*
 * Picks the vehicle in play each frame, turns its speed into a volume and a pitch, and rounds both
 * to steps. The new values are compared with those on the audio source, which is adjusted only
 * when one has moved by a step.
 */
#include "flow/engine_sound.h"

#include "flow/vGameController.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/rigidbody.h"
#include "vehicles/bodies.h"
#include "vehicles/transformation.h"

#include <algorithm>
#include <cmath>

namespace gs {

GS_COMPONENT(EngineSound);

namespace feedback {
namespace {
// How far from rest to full speed `speed` is, 0 to 1, the same either way.
float speedShare(float speed, float fullSpeed) {
    // A full speed of zero or less counts as full speed reached, which also avoids a division by
    // zero.
    return fullSpeed > 0 ? std::clamp(std::abs(speed) / fullSpeed, 0.0f, 1.0f) : 1.0f;
}
} // namespace

float engineVolume(float speed, float idleVolume, float fullVolume, float fullSpeed) {
    // With the defaults, 12.5 m/s is half of 25: 0.25 + 0.45 * 0.5 = 0.475, which Update rounds to
    // 0.5.
    return idleVolume + (fullVolume - idleVolume) * speedShare(speed, fullSpeed);
}

float enginePitch(float speed, float idlePitch, float fullPitch, float fullSpeed) {
    return idlePitch + (fullPitch - idlePitch) * speedShare(speed, fullSpeed);
}
} // namespace feedback

namespace {
constexpr float kVolumeStep = 0.1f;
constexpr float kPitchStep = 0.02f;

float stepped(float value, float step) {
    return std::round(value / step) * step;
}
} // namespace

void EngineSound::Update() {
    auto* source = getComponent<AudioSource>();
    if (!source) return;
    const vGameController* controller = Controller.get();
    int body = Transformation::vehicleNumber;
    GameObject* vehicle = nullptr;
    // Another body or a missing controller leaves `vehicle` null, which stops the hum below.
    if (controller && body == bodies::Car) vehicle = controller->car.get();
    if (controller && body == bodies::Bus) vehicle = controller->bus.get();
    if (!vehicle || !vehicle->activeInHierarchy()) {
        if (source->isPlaying()) source->stop();
        return;
    }
    // A vehicle without a Rigidbody hums at its idle values.
    float speed = 0;
    if (const auto* rb = vehicle->getComponent<Rigidbody>()) speed = length(rb->velocity);
    // In steps, so that a steady speed sends nothing on to the mixer.
    float volume =
        stepped(feedback::engineVolume(speed, idleVolume, fullVolume, fullSpeed), kVolumeStep);
    float pitch =
        stepped(feedback::enginePitch(speed, idlePitch, fullPitch, fullSpeed), kPitchStep);
    if (!source->isPlaying()) {
        source->volume = volume;
        source->pitch = pitch;
        source->play();
        return;
    }
    // Values on the same step can differ by float rounding; half a step tells that from a real
    // change.
    if (std::abs(volume - source->volume) < kVolumeStep / 2 &&
        std::abs(pitch - source->pitch) < kPitchStep / 2)
        return;
    source->adjust(volume, pitch);
}

} // namespace gs
