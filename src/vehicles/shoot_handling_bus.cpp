#include "vehicles/shoot_handling_bus.h"

namespace gs {

GS_COMPONENT(shoot_handling_bus);

} // namespace gs
