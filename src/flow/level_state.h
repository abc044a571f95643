#pragma once
// The level-wide shared state that a level start puts back. The statics keep their owners'
// names (vGameController::kill, Transformation::vehicleNumber, ...); what a new level resets
// is written once, in levelStart(), next to the controller's statics. A script that adds a
// level-wide static adds its reset there.

namespace gs {

// Resets every level-wide static to its value at the start of a level: no kills, on foot,
// race clock stopped, no objective reached, no completion or stars, enemies held back.
void levelStart();

} // namespace gs
