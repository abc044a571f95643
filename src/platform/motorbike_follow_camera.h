#pragma once
// The follow camera of the motorbike levels. When it wakes it takes, from its per-robot list
// of bikes, the one of the chosen robot (progress key "CurrentItemInPlay", default 0) as its
// target, with that bike's controller, rigid body, rider and view points; a robot index outside the
// list leaves it without a target. After the frame's updates it chases the bike like the vehicle
// camera, or sits at the chosen view point; switchView() steps through the view points and
// back to the chase view. The chase view feels the bike's speed as the vehicle camera does:
// `pullBack`, `drop`, the field of view from `restFieldOfView` to `fastFieldOfView`, and
// `slideLead`, eased at `speedEasing` per second.

#include "platform/describe.h"
#include "platform/rigidbody.h"
#include "platform/vehicle_controller.h"

#include <vector>

namespace gs {

class MotorbikeFollowCamera : public Behaviour {
public:
    std::vector<Ref<GameObject>> bikes; // per robot index
    Ref<GameObject> target;
    Ref<MotorbikeController> bikeController;
    Ref<Rigidbody> bikeBody;
    Ref<GameObject> rider;
    std::vector<Ref<GameObject>> cameraViews;
    float distance = 4;
    float height = 1.8f;
    float smoothing = 0;
    float pullBack = 1.5f;      // metres
    float drop = 0.4f;          // metres
    float restFieldOfView = 60; // degrees
    float fastFieldOfView = 72; // degrees
    float speedEasing = 2;      // per second
    float slideLead = 0.5f;

    // -1 for the chase view, else the index into cameraViews.
    int view() const { return view_; }
    // The eased share of the bike's top speed the chase view shows, and its lead into a slide
    // in degrees.
    float pace() const { return pace_; }
    float lead() const { return lead_; }
    void switchView();

    void Awake();
    void LateUpdate();

    static void describe(Describe<MotorbikeFollowCamera>& d) {
        using C = MotorbikeFollowCamera;
        d.fields<&C::bikes, &C::target, &C::bikeController, &C::bikeBody, &C::rider,
                 &C::cameraViews, &C::distance, &C::height, &C::smoothing, &C::pullBack, &C::drop,
                 &C::restFieldOfView, &C::fastFieldOfView, &C::speedEasing, &C::slideLead>()
            .operations<&C::switchView>();
    }

private:
    int view_ = -1;
    float pace_ = 0;
    float lead_ = 0;
};

} // namespace gs
