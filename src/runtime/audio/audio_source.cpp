/*
 * Turns calls on a source into events for the world's AudioSystem, and works out from the clock
 * whether the source still sounds. play stores the start time and clip length that isPlaying later
 * compares; no backend reports the end of a clip to this code. One-shots leave that state
 * untouched.
 */
#include "platform/audio_source.h"

#include "platform/audio.h"
#include "platform/log.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(AudioSource);

namespace {
// Index in the upper 32 bits, generation in the lower: index 3 with generation 2 gives
// 0x300000002.
uint64_t sourceId(const Component& c) {
    return (uint64_t{c.handle().index} << 32) | c.handle().generation;
}

// An event of this source as it sounds now: its clip, volume, pitch and looping.
AudioEvent eventOf(const AudioSource& source, AudioEvent::Kind kind) {
    AudioEvent e;
    e.kind = kind;
    e.clip = source.clip;
    e.object = source.gameObject().path();
    e.source = sourceId(source);
    e.volume = std::clamp(source.volume, 0.0f, 1.0f);
    e.pitch = source.pitch;
    e.loop = source.loop;
    return e;
}
} // namespace

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    log().warning(std::string("audio: ") + what + " on " + gameObject().path() +
                  " ignored: the source is off or its object inactive");
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    AudioSystem& audio = AudioSystem::of(world());
    audio.record(eventOf(*this, AudioEvent::Kind::Play));
    playing_ = true;
    startedAt_ = time().unscaledTime();
    length_ = audio.clipLength(clip);
}

void AudioSource::stop() {
    // Must be asked before playing_ is cleared. A clip that has already run out, or a second stop,
    // records no event.
    bool wasPlaying = isPlaying();
    playing_ = false;
    if (!wasPlaying) return;
    AudioEvent e;
    e.kind = AudioEvent::Kind::Stop;
    e.clip = clip;
    e.object = gameObject().path();
    e.source = sourceId(*this);
    AudioSystem::of(world()).record(std::move(e));
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    if (!canPlay("one-shot")) return;
    AudioEvent e;
    e.kind = AudioEvent::Kind::OneShot;
    e.clip = clipName.empty() ? clip : std::string(clipName);
    e.object = gameObject().path();
    e.source = sourceId(*this);
    // Clamped after the multiplication: volume 0.8 with scale 2 gives 1.6, recorded as 1.
    e.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    e.pitch = pitch;
    AudioSystem::of(world()).record(std::move(e));
}

// The fields change even when nothing plays; the next play then picks them up.
void AudioSource::adjust(float newVolume, float newPitch) {
    volume = newVolume;
    pitch = newPitch;
    if (!isPlaying()) return;
    AudioSystem::of(world()).record(eventOf(*this, AudioEvent::Kind::Adjust));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // A length of 0 means unknown, so such a clip counts as playing until stop. A 2 second clip
    // started at 10 plays at 11.9 but not at 12.
    if (loop || length_ <= 0) return true;
    return time().unscaledTime() - startedAt_ < length_;
}

void AudioSource::OnEnable() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    // stop does not go through canPlay, so it still works while the source is being switched off.
    stop();
}

} // namespace gs
