/*
 * The wait suspends the routine, so the banner is requested before it and hidden just ahead of the
 * scene load.
 */
#include "flow/loading_level.h"

#include "flow/late_calls.h"

namespace gs {

GS_COMPONENT(LoadingLevel);

Routine LoadingLevel::Awake() {
    late::call(world(), late::LoadingRequestBigBannerAd);
    co_await WaitForSeconds{kWaitSeconds};
    late::call(world(), late::LoadingHideBigBanner);
    world().loadScene(SceneName);
}

} // namespace gs
