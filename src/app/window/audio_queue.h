#pragma once
// The sound backend of a run until its sound device is open. The device opens after the first
// frame is presented, so start-up does not wait for it, while the first scene starts its music
// before any frame: this queue keeps every play, one-shot, stop, change of volume or pitch and
// listener volume until then, and on open() hands on, in order, what is still current:
//   - a play, unless a later play or a stop of its source replaced it, or its clip (played
//     once, of known length) has already ended; a looping music still playing starts;
//   - a one-shot no older than kStaleOneShot and not stopped with its source; an older one
//     would sound late, so it is dropped;
//   - the changes of a play that is handed on, and every listener volume (the mixer takes a
//     play's own volume from the listener volume of its time).
// Clip lengths are answered before the device is open (from `lengths`), so sources know when
// their clips end from the start. After open() every call goes straight to the device's
// backend.

#include "platform/audio.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gs {

class AudioQueue final : public AudioBackend {
public:
    using Lengths = std::function<std::optional<double>(std::string_view clip)>;
    // Seconds after which a one-shot that has not sounded yet is dropped.
    static constexpr double kStaleOneShot = 0.25;

    explicit AudioQueue(Lengths lengths) : lengths_(std::move(lengths)) {}

    void play(const AudioEvent& event) override;
    void stop(uint64_t source) override;
    void adjust(const AudioEvent& event) override;
    void setListenerVolume(float volume) override;
    std::optional<double> clipLength(std::string_view clip) const override;

    // Hands what is current at `now` (unscaled seconds of the world's clock, as the events'
    // times) to `device`, and everything after straight to it.
    void open(std::unique_ptr<AudioBackend> device, double now);
    bool opened() const { return device_ != nullptr; }
    // Events kept so far, for tests.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    enum class Kind { Play, OneShot, Stop, Adjust, Listener };
    struct Pending {
        Kind kind;
        AudioEvent event; // with a Stop, only its source
        float listener = 1;
    };
    bool current(std::size_t index, double now) const;
    bool replacedLater(std::size_t index) const;

    Lengths lengths_;
    std::unique_ptr<AudioBackend> device_;
    std::vector<Pending> pending_;
};

} // namespace gs
