#include "flow/start_initilaze.h"

#include "flow/late_calls.h"

namespace gs {

GS_COMPONENT(StartInitilaze);

void StartInitilaze::Awake() {
    late::call(world(), late::StartBannerNetwork);
}

} // namespace gs
