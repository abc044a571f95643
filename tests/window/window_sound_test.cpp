// The window opens its sound device once the first frame is on screen; what the world played
// before then starts when it opens.

#include "app/window/mixer_audio.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "support/wav.h"
#include "window_support.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Plays a looping clip and a one-shot before the window has drawn anything, then steps two frames.
// After the first frame there must still be no audio device; after the second there must be one,
// with both sounds playing on it. The application's log is checked last, so a warning on the way
// fails the test too.
TEST(WindowSound, TheDeviceOpensAfterTheFirstFrameAndTheEarlyMusicStartsThen) {
    // Set before the window opens, as SDL reads it when audio starts; the dummy driver needs no
    // sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path content = testing::testDir("window-sound");
    // A copy, so the clip can be added without changing the shared fixture.
    fs::copy(testing::fixtureContent(), content, fs::copy_options::recursive);
    fs::create_directories(content / "sounds");
    test::writeWav(content / "sounds" / "music.wav", 3);

    // Filled in here because openTestWindow() turns sound off.
    GameWindowOptions options;
    options.window.title = "gearshift window test";
    options.window.width = 320;
    options.window.height = 180;
    options.window.vsync = false;
    std::string error;
    auto window = GameWindow::open(options, error);
    if (!window) GTEST_SKIP() << "no display to open a GL window on: " << error;

    testing::FixtureApp app(content);
    testing::Shown shown(*window, *app.app);
    app.app->start();
    auto& music = app.world().createObject("Music").addComponent<AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.play();
    auto& click = app.world().createObject("Click").addComponent<AudioSource>();
    click.clip = "music";
    click.playOneShot();

    window->frame(1.0 / 60);
    EXPECT_EQ(window->audio(), nullptr) << "no device during the first frame";
    window->frame(1.0 / 60);
    MixerAudio* audio = window->audio();
    ASSERT_NE(audio, nullptr);
    // The mixer's id for a source: handle index in the upper 32 bits, generation in the lower.
    const uint64_t id = (uint64_t{music.handle().index} << 32) | music.handle().generation;
    EXPECT_TRUE(audio->sounding(id));
    EXPECT_EQ(audio->playingCount(), 2) << "the one-shot was in time too";
    for (const LogLine& line : app.log->lines())
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

} // namespace
} // namespace gs
