/*
 * Sources send their plays, stops and adjustments to the audio system of their world, which keeps
 * them as a list of events and passes them on to a backend if one is set. The tests read that
 * list, or the calls a fake mixer receives, so no sound is needed. An event carries the source's
 * volume multiplied by the listener volume at the moment of the call, which is why the order of
 * volume changes and plays matters throughout.
 */
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

struct FakeMixer final : AudioBackend {
    // Borrowed from the test, which reads the list after the mixer itself has been handed over to
    // the audio system.
    std::vector<std::string>* seen;
    explicit FakeMixer(std::vector<std::string>* s) : seen(s) {}
    void play(const AudioEvent& e) override { seen->push_back("play " + e.clip); }
    void stop(uint64_t) override { seen->push_back("stop"); }
    void setListenerVolume(float v) override {
        // Written as a whole percentage, cut off rather than rounded: 0.25 gives "volume 25".
        seen->push_back("volume " + std::to_string(static_cast<int>(v * 100)));
    }
    // An empty result means the length is unknown, and such a clip sounds until it is stopped;
    // only Tick ends by itself.
    std::optional<double> clipLength(std::string_view clip) const override {
        if (clip == "Tick") return 0.1;
        return std::nullopt;
    }
};

TEST(Audio, PlaysOneShotsAndStopsAreRecordedWithTheListenerVolume) {
    test::TestApp t;
    GameObject& music = t.world().createObject("Music");
    auto& src = music.addComponent<AudioSource>();
    src.clip = "Theme";
    src.volume = 0.5f;
    src.loop = true;
    AudioSystem& audio = AudioSystem::of(t.world());

    src.play();
    AudioListener::setVolume(t.world(), 0);
    src.playOneShot("Explosion");
    AudioListener::setVolume(t.world(), 2); // clamped to 1
    src.playOneShot();
    // Moves the frame counter on, so that the stop is recorded in frame 1 and not in frame 0 with
    // the plays.
    t.frames(1);
    src.stop();
    src.stop(); // nothing plays any more: not recorded again

    const auto& e = audio.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(e[0].clip, "Theme");
    EXPECT_EQ(e[0].object, "Music");
    EXPECT_TRUE(e[0].loop);
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(e[1].kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(e[1].clip, "Explosion");
    EXPECT_FLOAT_EQ(e[1].volume, 0);
    EXPECT_EQ(e[2].clip, "Theme"); // a one-shot without a clip plays the source's own
    EXPECT_FLOAT_EQ(e[2].volume, 0.5f);
    EXPECT_EQ(e[3].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(e[3].frame, 1);
    // Counts the looped play and the one-shot together. The optional second argument narrows the
    // count to one object by name, and Other never played.
    EXPECT_EQ(audio.playCount("Theme"), 2);
    EXPECT_EQ(audio.playCount("Theme", "Other"), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(t.world()), 1);

    // Every application starts at full volume with an empty record.
    AudioListener::setVolume(t.world(), 0);
    // Built while the first application still exists with its volume at 0, which shows that volume
    // and events belong to a world and are not shared between them.
    test::TestApp next;
    EXPECT_FLOAT_EQ(AudioListener::volume(next.world()), 1);
    EXPECT_TRUE(AudioSystem::of(next.world()).events().empty());
}

TEST(Audio, ASourceThatIsOffOrInactivePlaysNothing) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Win");
    auto& src = o.addComponent<AudioSource>();
    src.clip = "Win";
    src.setEnabled(false);
    src.play();
    src.playOneShot();
    src.setEnabled(true);
    o.setActive(false);
    src.play();
    EXPECT_TRUE(AudioSystem::of(t.world()).events().empty());
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(t.log->containsPrefix("audio: play on Win ignored"));
}

TEST(Audio, PlayOnAwakeStartsWithTheObjectAndSwitchingOffStops) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Music");
    o.setActive(false);
    auto& src = o.addComponent<AudioSource>();
    src.clip = "Theme";
    src.playOnAwake = true;
    o.setActive(true);
    EXPECT_TRUE(src.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(src.isPlaying());
    o.setActive(true);
    const auto& e = AudioSystem::of(t.world()).events();
    // Start, stop, start: playOnAwake acts each time the object becomes active, not just the first
    // time.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(e[2].kind, AudioEvent::Kind::Play);
}

TEST(Audio, ACLipOfKnownLengthEndsAndTheBackendHearsEverything) {
    test::TestApp t;
    std::vector<std::string> seen;
    AudioSystem& audio = AudioSystem::of(t.world());
    audio.setBackend(std::make_unique<FakeMixer>(&seen));
    auto& tick = t.world().createObject("Tik").addComponent<AudioSource>();
    tick.clip = "Tick";
    auto& theme = t.world().createObject("Music").addComponent<AudioSource>();
    theme.clip = "Theme"; // unknown length: sounds until stopped

    tick.play();
    theme.play();
    // Tick lasts 0.1 s, so it still sounds at 0.05 s and is over at 0.15 s.
    t.run(0.05);
    EXPECT_TRUE(tick.isPlaying());
    t.run(0.1);
    EXPECT_FALSE(tick.isPlaying());
    EXPECT_TRUE(theme.isPlaying());
    // Supplies a length the backend did not know. Theme is then played again, and this play ends
    // within the 0.2 s that follow.
    audio.setClipLength("Theme", 0.1);
    theme.play();
    t.run(0.2);
    EXPECT_FALSE(theme.isPlaying());
    AudioListener::setVolume(t.world(), 0.25f);
    theme.stop(); // already over: nothing to stop
    // The first entry comes from setBackend, which tells a new backend the current volume. Clips
    // that run out, and the repeated play of Theme, send no stop.
    EXPECT_EQ(seen, (std::vector<std::string>{"volume 100", "play Tick", "play Theme", "play Theme",
                                              "volume 25"}));
}

TEST(Audio, AdjustingAPlayingSourceRecordsItsNewVolumeAndPitchWithoutAPlay) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Engine");
    auto& src = o.addComponent<AudioSource>();
    src.clip = "Engine";
    src.loop = true;
    src.pitch = 1.2f;
    AudioSystem& audio = AudioSystem::of(t.world());
    src.adjust(0.4f, 1.5f); // nothing plays yet: only the fields change
    EXPECT_TRUE(audio.events().empty());
    src.play();
    AudioListener::setVolume(t.world(), 0.5f);
    src.adjust(0.8f, 1.8f);
    src.stop();
    src.adjust(0.2f, 1.0f);

    const auto& e = audio.events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, AudioEvent::Kind::Play);
    // The play uses the values set by the earlier adjust, so the pitch of 1.2 is already gone.
    EXPECT_FLOAT_EQ(e[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(e[0].volume, 0.4f);
    EXPECT_EQ(e[1].kind, AudioEvent::Kind::Adjust);
    EXPECT_EQ(e[1].object, "Engine");
    EXPECT_FLOAT_EQ(e[1].pitch, 1.8f);
    // 0.8 from the source times 0.5 from the listener.
    EXPECT_FLOAT_EQ(e[1].volume, 0.4f) << "with the listener volume";
    EXPECT_EQ(e[2].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(audio.playCount("Engine"), 1) << "an adjustment is no play";
    EXPECT_FLOAT_EQ(src.volume, 0.2f);
    EXPECT_FLOAT_EQ(src.pitch, 1.0f);
}

} // namespace
} // namespace gs
