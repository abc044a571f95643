#pragma once
// The window the windowed benchmarks draw in: small, hidden, silent, not waiting for vsync.

#include "app/window/game_window.h"

namespace gs::bench {

inline GameWindowOptions hiddenWindow() {
    GameWindowOptions options;
    options.window.title = "gearshift bench";
    options.window.width = 640;
    options.window.height = 360;
    options.window.hidden = true;
    options.window.vsync = false;
    options.sound = false;
    return options;
}

} // namespace gs::bench
