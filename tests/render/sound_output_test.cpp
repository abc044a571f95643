// Where the game looks for a sound output before it starts the audio library.

#include "render/sound_output.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace gs::render {
namespace {

namespace fs = std::filesystem;

// A fresh folder standing in for the runtime folder and /dev/snd.
struct Folders {
    // The process id keeps test processes running side by side apart, and the test name separates
    // the tests within one. current_test_info() is null outside a running test, so a Folders can
    // only be built inside a test body.
    fs::path root = fs::temp_directory_path() /
                    ("gs-sound-output-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folders() {
        // Clears what an earlier process with the same id may have left; a folder that isn't there
        // is no error.
        fs::remove_all(root);
        fs::create_directories(root / "run");
        fs::create_directories(root / "snd");
    }
    ~Folders() { fs::remove_all(root); }
    // An ofstream doesn't create folders, so "run/pulse/native" needs run/pulse made first. The
    // result is an ordinary one-byte file, even where it stands for a socket or a device.
    void touch(const fs::path& relative) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative).put('x');
    }
    SoundOutputProbe probe() const {
        SoundOutputProbe p;
        p.runtimeDir = root / "run";
        p.soundDevices = root / "snd";
        return p;
    }
};

TEST(SoundOutput, FoundByDriverChoiceServerSocketOrPlaybackDevice) {
    struct Case {
        const char* what;
        const char* file; // made under the folders, or nothing
        bool driver, server, present;
    } cases[] = {
        {"nothing at all", nullptr, false, false, false},
        {"a driver chosen by the user", nullptr, true, false, true},
        {"a PulseAudio server address", nullptr, false, true, true},
        {"a PulseAudio socket", "run/pulse/native", false, false, true},
        {"a PipeWire socket", "run/pipewire-0", false, false, true},
        {"an ALSA playback device", "snd/pcmC0D0p", false, false, true},
        {"only an ALSA capture device", "snd/pcmC0D0c", false, false, false},
        {"only an ALSA control device", "snd/controlC0", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each row at the same path and removed at the end of the pass, so a socket
        // made for one row can't make a later row pass.
        Folders f;
        if (c.file) f.touch(c.file);
        SoundOutputProbe p = f.probe();
        if (c.driver) p.audioDriver = "pulseaudio";
        if (c.server) p.pulseServer = "tcp:127.0.0.1";
        EXPECT_EQ(soundOutputPresent(p), c.present);
    }
}

TEST(SoundOutput, MissingFoldersMeanNoOutput) {
    SoundOutputProbe p;
    p.runtimeDir = "/nonexistent/run";
    p.soundDevices = "/nonexistent/snd";
    EXPECT_FALSE(soundOutputPresent(p));
    // No runtime folder set at all is a separate case from one that is set but doesn't exist.
    p.runtimeDir.reset();
    EXPECT_FALSE(soundOutputPresent(p));
}

} // namespace
} // namespace gs::render
