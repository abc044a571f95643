#pragma once
// The audio system of a world: the global listener volume and the record of every sound
// started or stopped, which tests and scenarios read back. Each Application has its own, so
// the volume starts at 1 in every run.

#include "platform/audio_backend.h"
#include "platform/world.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gs {

struct AudioEvent {
    // Adjust: a playing source's volume or pitch changed; what it plays goes on.
    enum class Kind { Play, OneShot, Stop, Adjust };
    Kind kind = Kind::Play;
    std::string clip;
    std::string object;  // path of the source's object
    uint64_t source = 0; // identifies the source (stable while it lives)
    float volume = 1;    // source volume × listener volume at the time
    float pitch = 1;     // the source's pitch (a looping sound follows it while it plays)
    bool loop = false;
    double time = 0; // unscaled seconds
    long frame = 0;
};

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    static AudioSystem& of(World& world) { return world.ensureSystem<AudioSystem>(world); }

    // The global listener volume, 0 to 1 (clamped); 1 at start.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Every play, one-shot, stop and adjustment since the world began (or the last clear),
    // oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Plays and one-shots of `clip` (any source when `objectPath` is empty).
    int playCount(std::string_view clip, std::string_view objectPath = {}) const;

    // Replaces the backend (recording only when none).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Clip lengths for clips the backend does not know (tests, content without audio files).
    void setClipLength(std::string clip, double seconds) { lengths_[std::move(clip)] = seconds; }
    // Seconds, or 0 when unknown (a play of an unknown clip lasts until it is stopped).
    double clipLength(std::string_view clip) const;

    // Used by audio sources.
    void record(AudioEvent event);

private:
    World& world_;
    float listenerVolume_ = 1;
    std::vector<AudioEvent> events_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, double> lengths_;
};

// The game's name for the global volume.
struct AudioListener {
    static float volume(World& world) { return AudioSystem::of(world).listenerVolume(); }
    static void setVolume(World& world, float v) { AudioSystem::of(world).setListenerVolume(v); }
};

} // namespace gs
