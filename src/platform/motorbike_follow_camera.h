#pragma once
// The follow camera of the motorbike levels. When it wakes it takes, from its per-robot list
// of bikes, the one of the chosen robot (progress key "CurrentItemInPlay", default 0) as its
// target, with that bike's controller, rigid body, rider and view points; a robot index outside the
// list leaves it without a target. After the frame's updates it chases the bike like the vehicle
// camera, or sits at the chosen view point; switchView() steps through the view points and
// back to the chase view.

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

    // -1 for the chase view, else the index into cameraViews.
    int view() const { return view_; }
    void switchView();

    void Awake();
    void LateUpdate();

    static void describe(Describe<MotorbikeFollowCamera>& d) {
        using C = MotorbikeFollowCamera;
        d.fields<&C::bikes, &C::target, &C::bikeController, &C::bikeBody, &C::rider,
                 &C::cameraViews, &C::distance, &C::height, &C::smoothing>()
            .operations<&C::switchView>();
    }

private:
    int view_ = -1;
};

} // namespace gs
