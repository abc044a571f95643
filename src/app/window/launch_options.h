#pragma once
// The command line of the windowed game:
//
//   gearshift [--content DIR] [--data-dir DIR] [--settings FILE] [--scene NAME] [--size WxH]
//             [--fullscreen] [--overlay] [--verbose] [--promo-server http://127.0.0.1:PORT]
//             [--record FILE]
//   gearshift --screenshot FILE.png [--frames N] [--scenario FILE] [--content DIR]
//             [--scene NAME] [--size WxH] [--overlay]
//   gearshift --help

#include "platform/settings.h"

#include <filesystem>
#include <memory>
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
    // A loopback development promotion server (./play --promo-dev starts one) that replaces
    // the settings' promotion addresses for this run; empty: the settings' addresses.
    std::string promoServer;
    // Set: the run is played at a fixed 1/60 s a frame and recorded to this file for
    // gearshift-sim --replay.
    std::filesystem::path record;

    std::filesystem::path screenshot; // set: render `frames` frames, write this PNG, exit
    int frames = 1;
    std::filesystem::path scenario; // with --screenshot: the scenario drives the world
    bool help = false;              // --help or -h: print launchHelp() and start nothing
};

// The options of `args` (without the program name). Null, with `error` naming the offending
// option, for an unknown option, a missing or bad value, or options that need --screenshot.
std::optional<LaunchOptions> parseLaunchOptions(std::span<const char* const> args,
                                                std::string& error);

// "WxH" with both parts whole numbers from 1 to 16384.
bool parseSize(std::string_view text, int& width, int& height);

// The two usage lines, for a bad command line.
const char* launchUsage();
// The usage lines and every option with what it does, for --help.
const char* launchHelp();

// The settings with the promotion addresses pointed at options.promoServer when it is given.
std::shared_ptr<const Settings> withPromoServer(std::shared_ptr<const Settings> settings,
                                                const LaunchOptions& options);

} // namespace gs
