#pragma once
// The world's sounds on the mixer: clips by name from content/sounds/ (NAME.ogg or NAME.wav,
// or the name with its extension), each loaded once. Sources and one-shots share a pool of
// mixer channels; a channel that has gone quiet is handed to the next sound, and stopping a
// source stops its one-shots too. A playing source's volume and pitch change without it
// starting again. A clip that cannot be found or decoded is one warning, and every other
// sound keeps playing.

#include "platform/audio_backend.h"
#include "render/sound.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gs {

class Logger;

class MixerAudio final : public AudioBackend {
public:
    MixerAudio(render::Sound& sound, std::filesystem::path soundDir, Logger& log,
               int maxChannels = 48);

    void play(const AudioEvent& event) override;
    void stop(uint64_t source) override;
    void adjust(const AudioEvent& event) override;
    void setListenerVolume(float volume) override;
    std::optional<double> clipLength(std::string_view clip) const override;

    // Channels in the pool and those sounding now, for tests.
    int channelCount() const { return static_cast<int>(channels_.size()); }
    int playingCount() const;
    // Whether something started by `source` still sounds.
    bool sounding(uint64_t source) const;

private:
    struct Channel {
        render::SourceId id;
        uint64_t owner = 0; // the source that played on it last; 0 once stopped
        bool oneShot = false;
        uint64_t started = 0; // order of starts, to cut the oldest when all are busy
    };
    render::ClipId clip(std::string_view name) const;
    Channel* channelFor(const AudioEvent& event);
    Channel* channelOf(uint64_t source);
    float ownVolume(const AudioEvent& event) const;

    render::Sound& sound_;
    std::filesystem::path soundDir_;
    Logger& log_;
    int maxChannels_;
    float listener_ = 1;
    std::vector<Channel> channels_;
    uint64_t starts_ = 0;
    // Loading happens on first use, also from the length query.
    mutable std::map<std::string, render::ClipId, std::less<>> clips_;
};

} // namespace gs
