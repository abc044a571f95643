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
float engineVolume(float speed, float idleVolume, float fullVolume, float fullSpeed) {
    float share = fullSpeed > 0 ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 1.0f;
    return idleVolume + (fullVolume - idleVolume) * share;
}
} // namespace feedback

void EngineSound::Update() {
    auto* source = getComponent<AudioSource>();
    if (!source) return;
    const vGameController* controller = Controller.get();
    int body = Transformation::vehicleNumber;
    GameObject* vehicle = nullptr;
    if (controller && body == bodies::Car) vehicle = controller->car.get();
    if (controller && body == bodies::Bus) vehicle = controller->bus.get();
    if (!vehicle || !vehicle->activeInHierarchy()) {
        if (source->isPlaying()) source->stop();
        return;
    }
    float speed = 0;
    if (const auto* rb = vehicle->getComponent<Rigidbody>()) {
        Vec3 v = rb->velocity;
        speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    }
    // A sound's volume is taken when it starts, so the loop starts again at the new volume,
    // in steps coarse enough that a steady speed never restarts it.
    constexpr float kStep = 0.1f;
    float volume = feedback::engineVolume(speed, idleVolume, fullVolume, fullSpeed);
    volume = std::round(volume / kStep) * kStep;
    if (source->isPlaying() && std::abs(volume - source->volume) < kStep / 2) return;
    source->volume = volume;
    source->play();
}

} // namespace gs
