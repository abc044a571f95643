#include "platform/motorbike_follow_camera.h"

#include "platform/application.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"

namespace gs {

GS_COMPONENT(MotorbikeFollowCamera);

void MotorbikeFollowCamera::Awake() {
    int robot = app().prefs().getInt("CurrentItemInPlay", 0);
    if (robot < 0 || robot >= static_cast<int>(bikes.size())) return;
    GameObject* bike = bikes[static_cast<size_t>(robot)].get();
    if (!bike) return;
    target = bike;
    bikeBody = bike->getComponent<Rigidbody>();
    if (auto* c = bike->getComponent<MotorbikeController>()) {
        bikeController = c;
        rider = c->rider;
        cameraViews = c->cameraViews;
    }
}

void MotorbikeFollowCamera::switchView() {
    int count = static_cast<int>(cameraViews.size());
    view_ = view_ + 1 >= count ? -1 : view_ + 1;
}

void MotorbikeFollowCamera::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 at = t->transform().position();
    if (view_ >= 0 && view_ < static_cast<int>(cameraViews.size()))
        if (GameObject* v = cameraViews[static_cast<size_t>(view_)].get()) {
            transform().setPosition(v->transform().position());
            transform().setRotation(v->transform().rotation());
            return;
        }
    Vec3 back = ground::directionOf(ground::yawOf(t->transform().forward())) * -distance;
    follow::moveTowards(transform(), at + back + Vec3{0, height, 0}, at, smoothing,
                        time().deltaTime());
}

} // namespace gs
