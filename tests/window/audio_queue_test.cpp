// The queue in front of the mixer until the sound device opens: what is still current arrives
// in order once it opens, stopped and finished sounds never, stale one-shots are dropped, and
// clip lengths are answered from the start.

#include "app/window/audio_queue.h"
#include "app/window/sound_files.h"
#include "platform/audio_source.h"
#include "support/test_app.h"
#include "support/wav.h"
#include "window_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gs {
namespace {

// Drives the queue with hand-timed events and reads what reaches the device as a list of short
// strings, so one comparison checks content and order together. The fake device writes that list;
// the queue takes ownership of the device, while the list stays with the test. Times are in
// seconds on the same clock as the one given to open, which is what decides whether a waiting
// sound is still current. Later tests put the queue behind a world's audio sources and read
// lengths from real files.
struct FakeDevice final : AudioBackend {
    std::vector<std::string>* seen;
    explicit FakeDevice(std::vector<std::string>* s) : seen(s) {}
    void play(const AudioEvent& e) override {
        seen->push_back((e.kind == AudioEvent::Kind::OneShot ? "one-shot " : "play ") + e.clip);
    }
    void stop(uint64_t source) override { seen->push_back("stop " + std::to_string(source)); }
    void adjust(const AudioEvent& e) override {
        // Three characters of the number are enough: a pitch of 1 prints as "1.000000" and is kept
        // as "1.0".
        seen->push_back("adjust " + e.clip + " " + std::to_string(e.pitch).substr(0, 3));
    }
    void setListenerVolume(float v) override {
        seen->push_back("volume " + std::to_string(static_cast<int>(v * 100)));
    }
    std::optional<double> clipLength(std::string_view clip) const override {
        // Differs from the 0.1 that lengths gives, so a test can tell which of the two answered.
        if (clip == "Click") return 0.05;
        return std::nullopt;
    }
};

// Pitch is left at its default, which is where the "1.0" in the expected adjust line comes from.
AudioEvent event(AudioEvent::Kind kind, const char* clip, uint64_t source, double time,
                 bool loop = false) {
    AudioEvent e;
    e.kind = kind;
    e.clip = clip;
    e.source = source;
    e.time = time;
    e.loop = loop;
    return e;
}

// Clips not listed, such as Music, have no known length; a looping one needs none to count as
// still playing.
std::optional<double> lengths(std::string_view clip) {
    if (clip == "Jingle") return 2.0;
    if (clip == "Click") return 0.1;
    return std::nullopt;
}

using Kind = AudioEvent::Kind;

TEST(AudioQueue, HandsOnWhatIsStillCurrentInOrderOnceTheDeviceOpens) {
    AudioQueue queue(lengths);
    std::vector<std::string> seen;
    queue.setListenerVolume(1);
    queue.play(event(Kind::Play, "Music", 1, 0, true));      // loops on: starts late
    queue.play(event(Kind::Play, "Jingle", 2, 0));           // 2 s, still playing at 0.5
    queue.play(event(Kind::OneShot, "Old", 3, 0.1));         // 0.4 s late: dropped
    // Shares source 4 with the next play, and a source plays one clip at a time.
    queue.play(event(Kind::Play, "Replaced", 4, 0.1, true)); // cut by the next play
    queue.play(event(Kind::Play, "Replacing", 4, 0.2, true));
    queue.play(event(Kind::Play, "Click", 5, 0.2));           // 0.1 s, over by 0.5
    queue.play(event(Kind::Play, "Stopped", 6, 0.2, true));   // stopped below
    queue.play(event(Kind::OneShot, "StoppedShot", 6, 0.45)); // stopped with its source
    queue.stop(6);
    queue.adjust(event(Kind::Adjust, "Replacing", 4, 0.3, true)); // goes with its play
    queue.adjust(event(Kind::Adjust, "Stopped", 6, 0.4, true));   // its play is gone
    queue.setListenerVolume(0.5f);
    queue.play(event(Kind::OneShot, "Fresh", 7, 0.3)); // 0.2 s: still in time
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(queue.opened());

    // Opening at 0.5 settles each case: Jingle would end at 2.0 and is kept, Click ended at 0.3
    // and is not. One-shots go by lateness: 0.2 s passes, 0.4 s does not.
    queue.open(std::make_unique<FakeDevice>(&seen), 0.5);
    EXPECT_TRUE(queue.opened());
    EXPECT_EQ(queue.pendingCount(), 0u);
    // Volume changes keep their place among the sounds, so 100 comes before Music and 50 only
    // before Fresh. The stop of source 6 is not handed on, since nothing of that source was.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"volume 100", "play Music", "play Jingle", "play Replacing",
                                        "adjust Replacing 1.0", "volume 50", "one-shot Fresh"}));

    // From now on everything goes straight through.
    seen.clear();
    queue.play(event(Kind::OneShot, "Later", 8, 3));
    queue.stop(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"one-shot Later", "stop 1"}));
}

TEST(AudioQueue, AnswersClipLengthsBeforeAndAfterTheDeviceOpens) {
    AudioQueue queue(lengths);
    EXPECT_EQ(queue.clipLength("Click"), 0.1);
    EXPECT_EQ(queue.clipLength("Unknown"), std::nullopt);
    std::vector<std::string> seen;
    queue.open(std::make_unique<FakeDevice>(&seen), 0);
    EXPECT_EQ(queue.clipLength("Click"), 0.05) << "the device's own answer";
    // Opening an empty queue sends nothing, not even a volume, as none was set.
    EXPECT_TRUE(seen.empty());
}

TEST(AudioQueue, SourcesOfAWorldKnowWhenTheirClipsEndBeforeTheDeviceOpens) {
    test::TestApp t;
    auto owned = std::make_unique<AudioQueue>(lengths);
    // Taken before the move below: ownership passes to the audio system, but the queue itself
    // stays where it is, so the reference remains good while it is the backend.
    AudioQueue& queue = *owned;
    AudioSystem::of(t.world()).setBackend(std::move(owned));
    auto& click = t.world().createObject("Button").addComponent<AudioSource>();
    click.clip = "Click";
    auto& music = t.world().createObject("Music").addComponent<AudioSource>();
    music.clip = "Music";
    music.loop = true;
    click.play();
    music.play();
    t.run(0.5);
    EXPECT_FALSE(click.isPlaying()) << "its 0.1 s are over";
    EXPECT_TRUE(music.isPlaying());

    std::vector<std::string> seen;
    // Opens at the world's own time, by which Click's 0.1 s have run out.
    queue.open(std::make_unique<FakeDevice>(&seen), t.world().time().unscaledTime());
    // The test sets no volume; the 100 reached the queue through the audio system.
    EXPECT_EQ(seen, (std::vector<std::string>{"volume 100", "play Music"}));
    // seen is declared after t and so is destroyed first. Detaching the backend here keeps the
    // world's teardown from reaching a device that still points at the list. Do not use queue
    // after this.
    AudioSystem::of(t.world()).setBackend(nullptr);
}

TEST(AudioQueue, SoundFileLengthsComeFromTheWavHeader) {
    auto dir = testing::testDir("queue");
    test::writeWav(dir / "beep.wav", 0.5);
    std::ofstream(dir / "broken.wav") << "not a sound";
    std::ofstream(dir / "theme.ogg") << "OggS";
    EXPECT_NEAR(soundFileSeconds(dir, "beep").value_or(0), 0.5, 1e-4);
    EXPECT_NEAR(soundFileSeconds(dir, "beep.wav").value_or(0), 0.5, 1e-4);
    // A file that is no WAV, one that is Ogg, a missing one, and a name with a parent step all get
    // no length, rather than zero or an error.
    for (const char* clip : {"broken", "theme", "nowhere", "../queue/beep"})
        EXPECT_EQ(soundFileSeconds(dir, clip), std::nullopt) << clip;
}

} // namespace
} // namespace gs
