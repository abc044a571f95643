#include "render/sound.h"
#include "support/wav.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gs::render {
namespace {

namespace fs = std::filesystem;

using test::writeWav;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run where there may be no sound card; SDL's dummy driver plays into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // One folder per test: ctest runs the tests of this file in parallel processes.
        dir_ = fs::path(GS_BINARY_DIR) / "test-data" / "sound" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir_);
        writeWav(dir_ / "long.wav", 5);
        writeWav(dir_ / "other.wav", 5);
        std::ofstream(dir_ / "broken.wav") << "not a sound";
        std::string error;
        sound_ = Sound::open({}, error);
        ASSERT_TRUE(sound_) << error;
    }
    void TearDown() override { sound_.reset(); }

    fs::path dir_;
    std::unique_ptr<Sound> sound_;
};

TEST_F(SoundTest, ClipsLoadOncePlayFromTheStartOnTheirSourceAndStop) {
    ClipLoad first = sound_->load((dir_ / "long.wav").string());
    ASSERT_TRUE(first.clip) << first.warning;
    EXPECT_TRUE(first.warning.empty());
    EXPECT_EQ(sound_->load((dir_ / "long.wav").string()).clip, first.clip);
    ClipId other = sound_->load((dir_ / "other.wav").string()).clip;
    ASSERT_TRUE(other);
    EXPECT_NE(other, first.clip);

    SourceId music = sound_->createSource();
    SourceId engine = sound_->createSource();
    EXPECT_NE(music, engine);
    EXPECT_FALSE(sound_->isPlaying(music));
    ASSERT_TRUE(sound_->play(music, first.clip, -1));
    ASSERT_TRUE(sound_->play(engine, other));
    EXPECT_TRUE(sound_->isPlaying(music));
    EXPECT_TRUE(sound_->isPlaying(engine));
    // Replaying restarts on the same source; more one-shots than spare channels cut each
    // other, never a source.
    ASSERT_TRUE(sound_->play(engine, other));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(sound_->playOneShot(other, 0.5f));
    EXPECT_TRUE(sound_->isPlaying(music));
    EXPECT_TRUE(sound_->isPlaying(engine));
    sound_->stop(music);
    EXPECT_FALSE(sound_->isPlaying(music));
    EXPECT_TRUE(sound_->isPlaying(engine));

    // Lengths come from the decoded samples at the output's rate, whatever the file's rate.
    EXPECT_NEAR(sound_->clipLength(first.clip), 5.0, 0.01);
    EXPECT_EQ(sound_->clipLength(ClipId{}), 0);
    EXPECT_EQ(sound_->clipLength(ClipId{99}), 0);
}

TEST_F(SoundTest, AMissingOrBrokenClipWarnsAndTheRestKeepsWorking) {
    for (const char* name : {"missing.wav", "broken.wav"}) {
        SCOPED_TRACE(name);
        std::string path = (dir_ / name).string();
        ClipLoad bad = sound_->load(path);
        EXPECT_FALSE(bad.clip);
        EXPECT_NE(bad.warning.find(path), std::string::npos) << bad.warning;
        // Asking again still says so, without trying the file again.
        EXPECT_FALSE(sound_->load(path).warning.empty());
        SourceId s = sound_->createSource();
        EXPECT_FALSE(sound_->play(s, bad.clip));
        EXPECT_FALSE(sound_->playOneShot(bad.clip));
        EXPECT_FALSE(sound_->isPlaying(s));
    }
    ClipId good = sound_->load((dir_ / "long.wav").string()).clip;
    SourceId s = sound_->createSource();
    EXPECT_TRUE(sound_->play(s, good));
    EXPECT_TRUE(sound_->isPlaying(s));
    // Unknown sources are refused rather than touching another channel.
    EXPECT_FALSE(sound_->play(SourceId{}, good));
    EXPECT_FALSE(sound_->play(SourceId{99}, good));
}

TEST_F(SoundTest, ListenerVolumeIsMutedWhileUnfocusedAndRestoredAfter) {
    sound_->setListenerVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    sound_->setFocused(false);
    EXPECT_TRUE(sound_->muted());
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    // A volume change while in the background waits for the focus to come back.
    sound_->setListenerVolume(0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    sound_->setFocused(true);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    sound_->setListenerVolume(7);
    EXPECT_FLOAT_EQ(sound_->listenerVolume(), 1);
}

TEST_F(SoundTest, WavAndOggClipsCanBeDecoded) {
    EXPECT_TRUE(Sound::canDecode("WAVE"));
    EXPECT_TRUE(Sound::canDecode("OGG"));
}

} // namespace
} // namespace gs::render
