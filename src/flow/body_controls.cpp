/*
 * Works out every listed picture's switch afresh in each late update and keeps no state.
 */
#include "flow/body_controls.h"

#include "platform/object.h"
#include "vehicles/bodies.h"
#include "vehicles/transformation.h"

namespace gs {

GS_COMPONENT(BodyControls);

void BodyControls::LateUpdate() {
    bool inVehicle = bodies::isVehicle(Transformation::vehicleNumber);
    for (const Ref<Image>& ref : vehicleOnly) {
        Image* image = ref.get();
        if (!image) continue;
        // Only the immediate parent counts; list a parent before its child, so the child sees this
        // frame's state.
        const GameObject* parent = image->gameObject().parent();
        const Image* parentImage = parent ? parent->getComponent<Image>() : nullptr;
        image->setEnabled(inVehicle && (!parentImage || parentImage->enabled()));
    }
}

} // namespace gs
