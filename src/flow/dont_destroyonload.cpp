/*
 * Hands its object to keep::surviveLoads when it starts, not on creation.
 */
#include "flow/dont_destroyonload.h"

#include "flow/keep_alive.h"

namespace gs {

GS_COMPONENT(DontDestroyonload);

void DontDestroyonload::Start() {
    keep::surviveLoads(*this);
}

} // namespace gs
