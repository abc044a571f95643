/*
 * Turns audio events into calls on the mixer, through a pool of channels that grows on demand up
 * to a fixed limit. To play an event, its clip name is resolved to a cached id, a channel is
 * picked and stamped with its owner and start number, and the clip is started on it. Later changes
 * and stops find their channels by that owner stamp. The listener volume is kept here as well as
 * in the mixer, because event volumes arrive with it already multiplied in.
 */
#include "app/window/mixer_audio.h"

#include "app/window/content_name.h"
#include "app/window/sound_files.h"
#include "platform/audio.h"
#include "platform/log.h"

#include <algorithm>

namespace gs {

MixerAudio::MixerAudio(render::Sound& sound, std::filesystem::path soundDir, Logger& log,
                       int maxChannels)
    : sound_(sound), soundDir_(std::move(soundDir)), log_(log),
      maxChannels_(std::max(maxChannels, 1)) {}

render::ClipId MixerAudio::clip(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // The empty id enters the map before anything can fail, so a bad or missing clip is searched
    // for and warned about once; later calls return the silent id at the top.
    render::ClipId& id = clips_[std::string(name)];
    if (!isSafeContentName(name)) {
        log_.warning("sound clip \"" + std::string(name) + "\" is not a name inside " +
                     soundDir_.string() + "; it stays silent");
        return id;
    }
    for (const auto& path : soundFileCandidates(soundDir_, name)) {
        if (!std::filesystem::is_regular_file(path)) continue;
        render::ClipLoad load = sound_.load(path.string());
        if (!load.clip) log_.warning(load.warning + "; it stays silent");
        id = load.clip;
        return id;
    }
    log_.warning("no sound file for clip \"" + std::string(name) + "\" in " + soundDir_.string() +
                 " (.ogg, .wav); it stays silent");
    return id;
}

MixerAudio::Channel* MixerAudio::channelOf(uint64_t source) {
    for (Channel& c : channels_)
        if (c.owner == source && !c.oneShot) return &c;
    return nullptr;
}

MixerAudio::Channel* MixerAudio::channelFor(const AudioEvent& event) {
    // A source replays on its own channel.
    if (event.kind == AudioEvent::Kind::Play)
        if (Channel* c = channelOf(event.source)) return c;
    for (Channel& c : channels_)
        if (!sound_.isPlaying(c.id)) return &c;
    if (static_cast<int>(channels_.size()) < maxChannels_) {
        // Growing the vector can move its elements, so a Channel pointer must not be kept past the
        // next call that may add one.
        channels_.push_back({sound_.createSource()});
        return &channels_.back();
    }
    // Every channel is busy: the oldest one-shot makes way, else the oldest sound.
    auto oldest = [&](bool oneShotsOnly) -> Channel* {
        Channel* best = nullptr;
        for (Channel& c : channels_)
            if ((!oneShotsOnly || c.oneShot) && (!best || c.started < best->started)) best = &c;
        return best;
    };
    // If a looping source started as 3 and two one-shots as 5 and 7, the one-shot numbered 5 is
    // cut, although the source is older. The pool holds at least one channel by now, since the
    // limit is never below 1.
    if (Channel* c = oldest(true)) return c;
    return oldest(false);
}

void MixerAudio::play(const AudioEvent& event) {
    render::ClipId id = clip(event.clip);
    if (!id) return;
    Channel* c = channelFor(event);
    if (!c) return;
    c->owner = event.source;
    c->oneShot = event.kind == AudioEvent::Kind::OneShot;
    c->started = ++starts_;
    sound_.setVolume(c->id, ownVolume(event));
    sound_.setPitch(c->id, event.pitch);
    // A one-shot gets 0 even when its event asks for a loop.
    sound_.play(c->id, id, event.loop && !c->oneShot ? -1 : 0);
}

void MixerAudio::adjust(const AudioEvent& event) {
    Channel* c = channelOf(event.source);
    // The owner stamp outlives the sound, so a finished channel can still match its source; the
    // change is then dropped.
    if (!c || !sound_.isPlaying(c->id)) return;
    sound_.setVolume(c->id, ownVolume(event));
    sound_.setPitch(c->id, event.pitch);
}

// The event's volume includes the listener volume, which the mixer applies to everything:
// the channel takes the source's own part.
float MixerAudio::ownVolume(const AudioEvent& event) const {
    // With a listener volume of 0.5, an event volume of 0.4 gives the channel 0.8. A listener
    // volume of 0 cannot be divided by, so the channel takes 1.
    float volume = listener_ > 0 ? event.volume / listener_ : 1;
    return std::clamp(volume, 0.0f, 1.0f);
}

void MixerAudio::stop(uint64_t source) {
    for (Channel& c : channels_) {
        if (c.owner != source) continue;
        sound_.stop(c.id);
        // Without this, channelOf() would still hand the stopped channel to its old source.
        c.owner = 0;
    }
}

void MixerAudio::setListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    sound_.setListenerVolume(listener_);
}

std::optional<double> MixerAudio::clipLength(std::string_view name) const {
    render::ClipId id = clip(name);
    if (!id) return std::nullopt;
    return sound_.clipLength(id);
}

int MixerAudio::playingCount() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(),
                      [&](const Channel& c) { return sound_.isPlaying(c.id); }));
}

bool MixerAudio::sounding(uint64_t source) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) {
        return c.owner == source && sound_.isPlaying(c.id);
    });
}

} // namespace gs
