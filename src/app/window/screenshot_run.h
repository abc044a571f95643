#pragma once
// `gearshift --screenshot FILE.png`: renders frames with the real renderer at a fixed frame
// time of 1/60 s and writes the last one as a PNG. Without a scenario it shows the content's
// first scene (or --scene) from an empty progress store; with --scenario the scenario's
// content, progress values, scene and steps set the world up first, and the frames follow
// its steps. Nothing is written to the player's progress store and nothing goes out on the
// network, except to a development promotion server given with --promo-server.

#include "app/window/launch_options.h"

#include <iosfwd>

namespace gs {

// Exit statuses of the window front end.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoDisplay = 3;

// Returns the exit status: 0 when the picture was written (and the scenario, if any, passed).
int runScreenshot(const LaunchOptions& options, std::ostream& out, std::ostream& err);

} // namespace gs
