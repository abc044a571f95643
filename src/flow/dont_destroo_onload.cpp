/*
 * Leaves the test for a twin to keep::destroyIfTwin, on creation.
 */
#include "flow/dont_destroo_onload.h"

#include "flow/keep_alive.h"

namespace gs {

GS_COMPONENT(DontDestroOnload);

void DontDestroOnload::Awake() {
    keep::destroyIfTwin(*this);
}

} // namespace gs
