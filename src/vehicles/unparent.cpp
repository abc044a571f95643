/*
 * Detaches its object at start, then checks each frame whether the player still exists.
 */
#include "vehicles/unparent.h"

namespace gs {

GS_COMPONENT(Unparent);

void Unparent::Start() {
    gameObject().setParent(nullptr, true);
    if (!player) player = world().findWithTag("Player");
    world().dontDestroyOnLoad(gameObject());
}

void Unparent::Update() {
    if (!player) world().destroy(gameObject());
}

} // namespace gs
