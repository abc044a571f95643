// The world's sound sources on the mixer, with SDL's dummy audio driver.

#include "app/window/mixer_audio.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "support/wav.h"
#include "window_support.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

using test::writeWav;

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when audio is opened, so it has to be set before Sound::open; the
        // tests then need no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = testing::testDir("mixer");
        // Both clips last five seconds, long enough that none should end by itself while a test
        // counts what is playing.
        writeWav(dir_ / "music.wav", 5);
        writeWav(dir_ / "hit.wav", 5);
        // This file exists but cannot be decoded, which is a different failure from a missing one.
        std::ofstream(dir_ / "broken.wav") << "not a sound";
        std::string error;
        sound_ = render::Sound::open({}, error);
        ASSERT_TRUE(sound_) << error;
    }
    void TearDown() override {
        // The backend was built on sound_ and the app's log, so it is unplugged first, then the
        // app goes, and the sound device closes last. A test that never called plugIn has no app.
        if (app_) AudioSystem::of(app_->world()).setBackend(nullptr);
        app_.reset();
        sound_.reset();
    }
    // Plugs a mixer backend of `channels` channels into a fresh world.
    MixerAudio& plugIn(int channels = 48) {
        app_ = std::make_unique<testing::FixtureApp>(fs::path{});
        auto audio = std::make_unique<MixerAudio>(*sound_, dir_, app_->app->log(), channels);
        // The reference is taken before ownership moves to the audio system, and it holds only
        // while this backend stays plugged in.
        MixerAudio& ref = *audio;
        AudioSystem::of(world()).setBackend(std::move(audio));
        return ref;
    }
    World& world() { return app_->world(); }
    AudioSource& source(const char* name, const char* clip, float volume = 1) {
        auto& s = world().createObject(name).addComponent<AudioSource>();
        s.clip = clip;
        s.volume = volume;
        return s;
    }
    // Packs a source's handle into the id the backend knows it by: the index in the upper 32 bits,
    // the generation in the lower. Index 3 with generation 1 gives 3 * 2^32 + 1 = 12884901889.
    static uint64_t idOf(const AudioSource& s) {
        return (uint64_t{s.handle().index} << 32) | s.handle().generation;
    }
    // Counts warnings from the whole app log, not just the mixer's, so a test with several
    // failures compares against an earlier count.
    int warnings() const {
        int n = 0;
        for (const LogLine& l : app_->log->lines())
            n += l.level == LogLevel::Warning;
        return n;
    }

    fs::path dir_;
    std::unique_ptr<render::Sound> sound_;
    std::unique_ptr<testing::FixtureApp> app_;
};

TEST_F(MixerAudioTest, SourcesPlayTheirClipsFromTheSoundsFolderAndStop) {
    MixerAudio& audio = plugIn();
    AudioSource& music = source("Music", "music");
    AudioSource& hit = source("Hit", "hit.wav"); // the extension may be given
    music.loop = true;
    music.play();
    hit.play();
    EXPECT_TRUE(audio.sounding(idOf(music)));
    EXPECT_TRUE(audio.sounding(idOf(hit)));
    // The pool may grow to 48 channels here, but it holds only as many as have been needed at
    // once.
    EXPECT_EQ(audio.channelCount(), 2);
    ASSERT_TRUE(audio.clipLength("hit"));
    EXPECT_NEAR(*audio.clipLength("hit"), 5, 0.01) << "so sources know when they end";
    EXPECT_TRUE(hit.isPlaying());

    music.play(); // a replay stays on the source's channel
    EXPECT_EQ(audio.channelCount(), 2);
    music.stop();
    EXPECT_FALSE(audio.sounding(idOf(music)));
    EXPECT_TRUE(audio.sounding(idOf(hit)));
    EXPECT_EQ(warnings(), 0);
}

TEST_F(MixerAudioTest, AMissingOrBrokenClipWarnsOnceAndEverythingElseStillPlays) {
    MixerAudio& audio = plugIn();
    // The three clips are a missing file, one that is not a sound, and a path leading out of the
    // clips folder. Each is tried three times, as a source and as a one-shot, for a single
    // warning.
    for (const char* clip : {"nowhere", "broken", "../music"}) {
        SCOPED_TRACE(clip);
        int before = warnings();
        AudioSource& bad = source("Bad", clip);
        bad.play();
        bad.playOneShot();
        bad.play();
        EXPECT_EQ(warnings(), before + 1);
        EXPECT_FALSE(audio.sounding(idOf(bad)));
        EXPECT_FALSE(audio.clipLength(clip));
    }
    EXPECT_EQ(audio.playingCount(), 0);
    AudioSource& good = source("Good", "music");
    good.play();
    EXPECT_TRUE(audio.sounding(idOf(good)));
}

TEST_F(MixerAudioTest, StoppingASourceStopsItsOneShotsToo) {
    MixerAudio& audio = plugIn();
    AudioSource& gun = source("Gun", "hit");
    AudioSource& other = source("Other", "hit");
    gun.play();
    gun.playOneShot();
    gun.playOneShot("music", 0.5f);
    other.playOneShot();
    // The gun has its own clip and two one-shots, and the other source has one: 3 + 1 = 4.
    // Stopping the gun must leave just the last.
    EXPECT_EQ(audio.playingCount(), 4);
    gun.stop();
    EXPECT_FALSE(audio.sounding(idOf(gun)));
    EXPECT_TRUE(audio.sounding(idOf(other)));
    EXPECT_EQ(audio.playingCount(), 1);
    // A quiet channel serves the next sound rather than the pool growing.
    other.playOneShot();
    EXPECT_EQ(audio.channelCount(), 4);
}

TEST_F(MixerAudioTest, BusyChannelsCutTheOldestOneShotNeverASourceBeforeThem) {
    MixerAudio& audio = plugIn(3);
    AudioSource& music = source("Music", "music");
    music.play();
    AudioSource& gun = source("Gun", "hit");
    // The music takes one of the three channels, so six one-shots compete for two. Each one past
    // the second has to cut an earlier shot, never the music.
    for (int i = 0; i < 6; ++i)
        gun.playOneShot();
    EXPECT_EQ(audio.channelCount(), 3);
    EXPECT_EQ(audio.playingCount(), 3);
    EXPECT_TRUE(audio.sounding(idOf(music)));
}

TEST_F(MixerAudioTest, TheListenerVolumeIsAppliedOnceOverTheSourcesOwnVolume) {
    MixerAudio& audio = plugIn();
    AudioSystem::of(world()).setListenerVolume(0.5f);
    // Passing -1 to the SDL_mixer volume calls reads the value without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    AudioSource& music = source("Music", "music", 0.5f);
    music.play();
    ASSERT_EQ(audio.channelCount(), 1);
    // The mixer's first channel is the pool's first: the source's half, not a quarter.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    AudioSystem::of(world()).setListenerVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME) << "what plays follows at once";
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
}

// The mixer's callback is a plain function pointer that cannot capture anything, so the count has
// to live outside the test.
int halts = 0; // channels the mixer reported stopped, for the test below

TEST_F(MixerAudioTest, ALoopingSourceChangesVolumeAndPitchWhilePlayingWithoutStartingAgain) {
    MixerAudio& audio = plugIn();
    ASSERT_TRUE(sound_->limited()) << "the dummy driver takes 16-bit output";
    AudioSource& engine = source("Engine", "music", 0.25f);
    engine.loop = true;
    engine.pitch = 1.2f;
    engine.play();
    ASSERT_TRUE(audio.sounding(idOf(engine)));
    halts = 0;
    // Starting the clip again would halt its channel first and be counted here, so a count of zero
    // shows that both adjustments reached the sound already playing.
    Mix_ChannelFinished([](int) { ++halts; });
    engine.adjust(0.7f, 2.0f);
    engine.adjust(0.3f, 0.5f);
    EXPECT_TRUE(audio.sounding(idOf(engine)));
    EXPECT_EQ(halts, 0);
    EXPECT_EQ(audio.channelCount(), 1);
    // An adjustment of a source that plays nothing starts nothing.
    AudioSource& quiet = source("Quiet", "hit");
    quiet.adjust(1, 2);
    EXPECT_EQ(audio.playingCount(), 1);
    engine.stop();
    // The one halt from a real stop proves that the callback was being called, which gives the
    // zero above its meaning.
    EXPECT_EQ(halts, 1);
    // The callback is global to the mixer, so it is removed before teardown and later tests can
    // halt channels.
    Mix_ChannelFinished(nullptr);
    EXPECT_FALSE(audio.sounding(idOf(engine)));
    EXPECT_EQ(warnings(), 0);
}

} // namespace
} // namespace gs
