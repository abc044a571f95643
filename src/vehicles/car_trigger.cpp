/*
 * Update() fills the button references by tag, and the trigger callbacks reach theirs through
 * ownButton().
 */
#include "vehicles/car_trigger.h"

#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(Car_Trigger);

void Car_Trigger::Update() {
    // The search repeats while a reference is empty, so a button that appears later is still
    // found.
    if (!DrivingButton1) DrivingButton1 = world().findWithTag("Drive");
    if (!DrivingButton2) DrivingButton2 = world().findWithTag("Drive2");
    if (!DrivingButton3) DrivingButton3 = world().findWithTag("Drive3");
}

// Returning the field's address keeps a number without a button (nullptr) apart from a button not
// found yet (an empty reference).
Ref<GameObject>* Car_Trigger::ownButton() {
    switch (VehicleNumber) {
    case 1:
        return &DrivingButton1;
    case 2:
        return &DrivingButton2;
    case 3:
        return &DrivingButton3;
    default:
        return nullptr;
    }
}

void Car_Trigger::OnTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (Ref<GameObject>* button = ownButton()) scene::setActive(*button, true);
}

void Car_Trigger::OnTriggerExit(GameObject&) {
    if (Ref<GameObject>* button = ownButton()) scene::setActive(*button, false);
}

} // namespace gs
