/*
 * Tests for a twin in Awake, before Start asks to keep the object.
 */
#include "flow/dont_destroy_on_load.h"

#include "flow/keep_alive.h"

namespace gs {

GS_COMPONENT(DontDestroyOnLoad);

void DontDestroyOnLoad::Awake() {
    keep::destroyIfTwin(*this);
}

void DontDestroyOnLoad::Start() {
    keep::surviveLoads(*this);
}

} // namespace gs
