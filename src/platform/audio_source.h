#pragma once
// A sound source on an object: one clip, its volume, pitch and loop switch, played from its
// start, stopped, or fired as overlapping one-shots. A source that is off or on an inactive
// object plays nothing (a warning names it).

#include "platform/describe.h"

#include <string>
#include <string_view>

namespace gs {

class AudioSource : public Behaviour {
public:
    std::string clip;
    float volume = 1; // 0 to 1
    // Playing speed: 2 plays an octave higher. A looping clip follows it while it plays;
    // clips played once sound at their own pitch.
    float pitch = 1;
    bool loop = false;
    // Plays the clip whenever the source wakes or is switched on.
    bool playOnAwake = false;

    // Plays the clip from its start (restarts it when already playing).
    void play();
    void stop();
    // Plays `clipName` (the source's own clip when empty) once, over whatever plays.
    void playOneShot(std::string_view clipName = {}, float volumeScale = 1);
    // Sets the volume and the pitch; what plays goes on at them without starting again.
    void adjust(float newVolume, float newPitch);
    // The clip started by play() is still sounding: looping, or within its length (a clip of
    // unknown length sounds until stopped).
    bool isPlaying() const;

    void OnEnable();
    void OnDisable();

    static void describe(Describe<AudioSource>& d) {
        using C = AudioSource;
        d.fields<&C::clip, &C::volume, &C::pitch, &C::loop, &C::playOnAwake>()
            .operations<&C::play, &C::stop>();
    }

private:
    bool canPlay(const char* what);
    bool playing_ = false;
    double startedAt_ = 0;
    double length_ = 0;
};

} // namespace gs
