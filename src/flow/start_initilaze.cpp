/*
 * Passes an empty callback to the banner network's start-up call on waking.
 */
#include "flow/start_initilaze.h"

namespace gs {

GS_COMPONENT(StartInitilaze);

void StartInitilaze::Awake() {
    app().bannerAds().initialize([] {});
}

} // namespace gs
