/*
 * Looks for signs of a sound output without opening one: environment settings first, then server
 * sockets, then device files. The probe carries all inputs, so the decision can be run on made-up
 * values.
 */
#include "render/sound_output.h"

#include <cstdlib>
#include <system_error>

namespace gs::render {
namespace {

// A variable set to nothing counts as unset.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// The error code form makes an unreadable path count as absent instead of throwing.
bool present(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// A name such as pcmC0D0p matches; pcmC0D0c, a capture device, does not. A missing folder means no
// device.
bool alsaPlaybackDevice(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return false;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("pcm") && name.ends_with("p")) return true;
    }
    return false;
}

} // namespace

SoundOutputProbe SoundOutputProbe::ofThisProcess() {
    SoundOutputProbe p;
    p.audioDriver = environment("SDL_AUDIODRIVER");
    p.pulseServer = environment("PULSE_SERVER");
    if (auto dir = environment("XDG_RUNTIME_DIR")) p.runtimeDir = *dir;
    return p;
}

bool soundOutputPresent(const SoundOutputProbe& probe) {
    if (probe.audioDriver || probe.pulseServer) return true;
    if (probe.runtimeDir && (present(*probe.runtimeDir / "pulse" / "native") ||
                             present(*probe.runtimeDir / "pipewire-0")))
        return true;
    return alsaPlaybackDevice(probe.soundDevices);
}

} // namespace gs::render
