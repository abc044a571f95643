#pragma once
// The services of the real game: the progress store in the data folder, HTTP over libcurl
// with the settings' limits, picture decoding, the desktop's browser, the machine's network
// state and the simulated ad networks. Everything is checked here, before a window opens, so that a
// bad settings file or an unusable data folder stops the game with one clear line.

#include "app/window/launch_options.h"
#include "platform/application.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace gs {

class XdgUrlOpener;
struct AdSimulation;

// Why the game cannot start: one line naming the file or folder and what is wrong with it.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RealServices {
    ApplicationConfig config;
    std::filesystem::path dataDir;
    XdgUrlOpener* urls = nullptr; // owned by config (then by the Application); reaped per frame
    std::shared_ptr<AdSimulation> ads; // what the simulated ad networks put on screen
};

// Throws LaunchError.
RealServices makeRealServices(const LaunchOptions& options, std::shared_ptr<Logger> log);

// Settings from `file`, or from the content's settings.json when `file` is empty; default
// settings when neither is given nor present. Throws LaunchError with the problems on one line.
std::shared_ptr<const Settings> loadLaunchSettings(const std::filesystem::path& content,
                                                   const std::filesystem::path& file);

// Adds the per-frame work the services need (collecting finished browser launchers).
void addServiceHooks(Application& app, const RealServices& services);

} // namespace gs
