#pragma once
// The level-wide shared state that a level start puts back. The statics keep their owners'
// names (vGameController::kill, Transformation::vehicleNumber, ...); each owner registers its
// level-start value once, beside the static's definition, with GS_LEVEL_STATIC
// (platform/statics.h), and levelStart() puts every registered one back. The controller's own
// are defined in level_state.cpp.

namespace gs {

// Resets every level-wide static to its value at the start of a level: no kills, on foot,
// race clock stopped, no objective reached, no completion or stars, enemies held back.
void levelStart();

} // namespace gs
