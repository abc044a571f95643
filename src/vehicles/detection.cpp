/*
 * The trigger publishes through statics that pick_script reads: the number selects the template to
 * copy, the reference is the car to lift.
 */
#include "vehicles/detection.h"

#include "flow/scene_objects.h"

namespace gs {

int detection::current_car_No = 0;
Ref<GameObject> detection::current_car;
// A level starts with no liftable car in reach.
GS_LEVEL_STATIC(detection, current_car_No, 0);
GS_LEVEL_STATIC(detection, current_car, Ref<GameObject>());
GS_COMPONENT(detection);

void detection::OnTriggerStay(GameObject& other) {
    if (!other.compareTag("Player")) return;
    scene::setActive(Pick_Button, true);
    // Both are written together so they name the same car; where two volumes overlap, the last
    // callback wins.
    current_car_No = car_No;
    current_car = &gameObject();
}

void detection::OnTriggerExit(GameObject&) {
    scene::setActive(Pick_Button, false);
}

} // namespace gs
