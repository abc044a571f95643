#pragma once
// Where sounds go once they are decided: the window plugs a real mixer in here; without one,
// sounds are only recorded by the audio system.

#include <cstdint>
#include <optional>
#include <string_view>

namespace gs {

struct AudioEvent;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a play or a one-shot described by the event (its volume already includes the
    // listener volume).
    virtual void play(const AudioEvent& event) = 0;
    // Stops what the source with this id plays (one-shots included).
    virtual void stop(uint64_t source) = 0;
    // The volume (listener volume included) or pitch of the event's source changed while it
    // plays; a backend without live control leaves the sound as it started.
    virtual void adjust(const AudioEvent&) {}
    // The global listener volume changed (0 to 1).
    virtual void setListenerVolume(float volume) = 0;
    // Length of a clip in seconds, when the backend knows the clip.
    virtual std::optional<double> clipLength(std::string_view clip) const = 0;
};

} // namespace gs
