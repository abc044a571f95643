#pragma once
// Sound through SDL2_mixer: clips loaded once per path (WAV, OGG), sources that each own a
// mixer channel and play a clip from its start, one-shots on spare channels, and a listener
// (master) volume. A clip that cannot be loaded is a warning: the call says so and everything
// else keeps working. Runs with SDL's dummy audio driver when there is no sound device.
// Every clip is mixed with headroom, and a limiter on the mixed output gives the level back
// and ducks loud moments below full scale (render/limiter.h), so many sounds at once never
// clip. A looping source plays at a pitch that can change while it plays (render/varispeed.h).
// The mixer is process-wide: have one Sound at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct Mix_Chunk Mix_Chunk;

namespace gs::render {

class Limiter;

struct ClipId {
    std::uint32_t value = 0; // 0: no clip
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

struct SourceId {
    int channel = -1; // -1: no source
    explicit operator bool() const { return channel >= 0; }
    friend bool operator==(SourceId, SourceId) = default;
};

struct ClipLoad {
    ClipId clip;         // none when loading failed
    std::string warning; // why, naming the file; empty on success
};

struct SoundOptions {
    int frequency = 44100;
    int oneShotChannels = 16; // channels shared by one-shots
};

class Sound {
public:
    // The level every clip is mixed at (of the mixer's 128), and the limiter's make-up gain
    // that brings it back: about -8.5 dB of headroom, room for three loud sounds at once.
    static constexpr int kHeadroomVolume = 48;

    // Null with `error` set when no audio output (not even the dummy driver) can be opened.
    static std::unique_ptr<Sound> open(const SoundOptions& options, std::string& error);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Loads the file at `path` once; later calls with the same path return the same clip.
    // A failed path is remembered too, so a missing clip warns once and costs nothing after.
    ClipLoad load(const std::string& path);

    // A new source with a channel of its own.
    SourceId createSource();
    // Plays `clip` from its start on `source`, cutting what it played; `loops` -1 repeats
    // until stopped, at the source's pitch. False (nothing happens) for an unknown source or
    // clip.
    bool play(SourceId source, ClipId clip, int loops = 0);
    // Plays `clip` once on a spare channel at `volume` (0..1), cutting the oldest one-shot
    // when all are busy; false if the clip is unknown.
    bool playOneShot(ClipId clip, float volume = 1);
    void stop(SourceId source);
    bool isPlaying(SourceId source) const;
    // Seconds `clip` plays for at the output's rate; 0 for an unknown clip.
    double clipLength(ClipId clip) const;
    // Volume of one source, 0..1. A looping sound glides to it.
    void setVolume(SourceId source, float volume);
    // Speed of a source's looping sound: 2 an octave up (kLowestPitch..kHighestPitch). It
    // glides there while the sound plays and holds for the source's next loop; sounds played
    // once keep their own pitch.
    void setPitch(SourceId source, float pitch);
    // Whether pitch and the limiter work: the output is 16-bit, as the mixer is asked for.
    bool limited() const { return limiter_ != nullptr; }

    // The listener volume, 0..1, applied to everything.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    // Silences all sound while the game is not focused, restoring the listener volume after.
    void setFocused(bool focused);
    bool muted() const { return !focused_; }

    // Whether clips of `kind` (SDL_mixer's decoder names: "WAVE", "OGG") can be decoded.
    static bool canDecode(const char* kind);

private:
    struct Voice;
    struct Source {
        float volume = 1;
        float pitch = 1;
        std::unique_ptr<Voice> voice; // plays the source's loop
        bool voiced = false;          // the voice is on the channel now
    };

    Sound();
    void applyMasterVolume();
    void installLimiter();
    bool playVoiced(int channel, Mix_Chunk& chunk);

    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    std::unordered_map<std::string, ClipId> byPath_;
    std::vector<std::unique_ptr<Mix_Chunk, FreeChunk>> clips_; // ClipId n is clips_[n - 1]
    std::vector<Source> sourceState_;                          // by channel
    std::unique_ptr<Limiter> limiter_;
    std::vector<std::int16_t> silence_; // the loop a voiced channel plays under its voice
    std::unique_ptr<Mix_Chunk, FreeChunk> silentChunk_;
    int frequency_ = 44100;
    int channels_ = 2;
    int sources_ = 0;
    int oneShotChannels_ = 16;
    float listenerVolume_ = 1;
    bool focused_ = true;
};

} // namespace gs::render
