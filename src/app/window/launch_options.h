#pragma once
// The command line of the windowed game:
//
//   gearshift [--content DIR] [--data-dir DIR] [--settings FILE] [--scene NAME] [--size WxH]
//             [--fullscreen] [--overlay] [--verbose]
//   gearshift --screenshot FILE.png [--frames N] [--scenario FILE] [--content DIR]
//             [--scene NAME] [--size WxH] [--overlay]

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace gs {

struct LaunchOptions {
    std::filesystem::path content = "content";
    std::optional<std::string> dataDir; // --data-dir; otherwise from the environment
    std::filesystem::path settings;     // empty: the content's settings.json
    std::string scene;                  // empty: the first scene of the scene list
    int width = 1280, height = 720;     // window size
    bool fullscreen = false;
    bool overlay = false; // the debug overlay (F3) shown from the start
    bool verbose = false; // every log line on standard error, not only problems

    std::filesystem::path screenshot; // set: render `frames` frames, write this PNG, exit
    int frames = 1;
    std::filesystem::path scenario; // with --screenshot: the scenario drives the world
};

// The options of `args` (without the program name). Null, with `error` naming the offending
// option, for an unknown option, a missing or bad value, or options that need --screenshot.
std::optional<LaunchOptions> parseLaunchOptions(std::span<const char* const> args,
                                                std::string& error);

// "WxH" with both parts whole numbers from 1 to 16384.
bool parseSize(std::string_view text, int& width, int& height);

const char* launchUsage();

} // namespace gs
