/*
 * Tests for a twin in Awake, so a copy is dealt with before Start's request.
 */
#include "flow/dontdestroyonload_sound.h"

#include "flow/keep_alive.h"

namespace gs {

GS_COMPONENT(Dontdestroyonload_sound);

void Dontdestroyonload_sound::Awake() {
    keep::destroyIfTwin(*this);
}

void Dontdestroyonload_sound::Start() {
    keep::surviveLoads(*this);
}

} // namespace gs
