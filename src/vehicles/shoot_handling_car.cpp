#include "vehicles/shoot_handling_car.h"

namespace gs {

GS_COMPONENT(shoot_handling_car);

} // namespace gs
