/*
 * Follows the bike whose index is saved in the preferences, from one of its fixed views or as a
 * chase camera. Awake takes the target, controller, rider and views from that bike, switchView
 * picks a view, and LateUpdate copies that view's pose or places the chase.
 */
#include "platform/motorbike_follow_camera.h"

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/world.h"
#include "runtime/kits/follow.h"
#include "runtime/kits/ground_motion.h"
#include "runtime/kits/speed_feel.h"

namespace gs {

GS_COMPONENT(MotorbikeFollowCamera);

void MotorbikeFollowCamera::Awake() {
    int robot = app().prefs().getInt("CurrentItemInPlay", 0);
    // An index out of range, or an empty slot below, leaves the fields as they were.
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
    // -1 stands for the chase. With two views the steps are -1, 0, 1, -1; with none it stays at
    // -1.
    view_ = view_ + 1 >= count ? -1 : view_ + 1;
}

void MotorbikeFollowCamera::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    // A chosen view whose object is gone falls through to the chase.
    if (view_ >= 0 && view_ < static_cast<int>(cameraViews.size()))
        if (GameObject* v = cameraViews[static_cast<size_t>(view_)].get()) {
            transform().setPosition(v->transform().position());
            transform().setRotation(v->transform().rotation());
            // Pace and lead are not eased in a fixed view, so the chase later resumes from their
            // last values.
            return;
        }
    float dt = time().deltaTime();
    const VehicleController* bike = bikeController.get();
    // Covers a target that came without bikeController being filled in.
    if (!bike) bike = t->getComponent<VehicleController>();
    follow::SpeedFeel feel{pace_, lead_};
    feel.follow(bike, speedEasing, slideLead, dt);
    pace_ = feel.pace;
    lead_ = feel.lead;
    follow::placeChase(*this, feel, t->transform().position(), t->transform().forward(), dt);
}

} // namespace gs
