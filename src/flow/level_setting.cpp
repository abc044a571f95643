/*
 * On waking, moves the tagged player to the start marker and copies this object's two level values
 * into statics, which other code can read without a reference to it.
 */
#include "flow/level_setting.h"

namespace gs {

int level_setting::enemies_count = 1;
bool level_setting::EndCondition = false;
GS_STATIC(level_setting, enemies_count);
GS_STATIC(level_setting, EndCondition);
GS_COMPONENT(level_setting);

void level_setting::Awake() {
    GamePlayer = world().findWithTag("Player");
    if (GamePlayer && Position) {
        GamePlayer->transform().setPosition(Position->transform().position());
        GamePlayer->transform().setRotation(Position->transform().rotation());
    }
    // Published even when the player or the marker is missing.
    enemies_count = enemies;
    EndCondition = condition;
}

void level_setting::Update() {
    // Fills an empty reference again but does not move the player to the start.
    if (!GamePlayer) GamePlayer = world().findWithTag("Player");
}

} // namespace gs
