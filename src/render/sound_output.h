#pragma once
// Whether the machine has anywhere to play sound, asked before the audio library is started.
// Starting it on a machine without a sound server or a sound card makes ALSA print several
// lines of its own to standard error; with this answer the game goes straight to SDL's dummy
// driver and says so in one line of its own.

#include <filesystem>
#include <optional>
#include <string>

namespace gs::render {

struct SoundOutputProbe {
    std::optional<std::string> audioDriver; // $SDL_AUDIODRIVER: the user's choice, respected
    std::optional<std::string> pulseServer; // $PULSE_SERVER
    std::optional<std::filesystem::path> runtimeDir; // $XDG_RUNTIME_DIR
    std::filesystem::path soundDevices = "/dev/snd";

    // The probe of this process: its environment and the real device folder.
    static SoundOutputProbe ofThisProcess();
};

// True when a driver was chosen, a PulseAudio or PipeWire server is reachable by its socket or
// address, or an ALSA playback device (pcm...p) exists.
bool soundOutputPresent(const SoundOutputProbe& probe);

} // namespace gs::render
