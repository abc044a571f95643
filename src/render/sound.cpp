#include "render/sound.h"

#include "render/limiter.h"
#include "render/varispeed.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace gs::render {
namespace {

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

constexpr int kOneShotGroup = 1;
// How long a voice takes to reach a new pitch or volume: quick enough to follow a vehicle,
// slow enough that a step never clicks.
constexpr float kVoiceGlideSeconds = 0.03f;
constexpr int kSilentFrames = 4096;

// Runs on the audio thread after every channel is mixed.
void limitOutput(void* limiter, Uint8* stream, int bytes) {
    static_cast<Limiter*>(limiter)->process(reinterpret_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

} // namespace

// A looping clip played through a channel effect: the channel plays silence, and the effect
// writes the clip at the voice's pitch over it. The targets are set on the main thread and
// read on the audio thread.
struct Sound::Voice {
    ClipFrames clip;
    VarispeedState state;
    std::atomic<float> pitch{1};
    std::atomic<float> gain{1};
    float glide = 0;

    static void effect(int, void* stream, int bytes, void* self) {
        auto& v = *static_cast<Voice*>(self);
        const VarispeedTarget target{v.pitch.load(std::memory_order_relaxed),
                                     v.gain.load(std::memory_order_relaxed)};
        const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(v.clip.channels);
        renderVarispeed(v.clip, v.state, target, v.glide, static_cast<std::int16_t*>(stream),
                        static_cast<std::size_t>(bytes) / frameBytes);
    }
};

void Sound::FreeChunk::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

Sound::Sound() = default;

std::unique_ptr<Sound> Sound::open(const SoundOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open audio output: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<Sound> s(new Sound());
    s->oneShotChannels_ = std::max(options.oneShotChannels, 1);
    Mix_AllocateChannels(s->oneShotChannels_);
    Mix_ReserveChannels(0);
    Mix_GroupChannels(0, s->oneShotChannels_ - 1, kOneShotGroup);
    s->applyMasterVolume();
    s->installLimiter();
    return s;
}

// The limiter and the voices handle the 16-bit output the mixer is asked for; with any other
// format the device forced on it, clips play at full level, unlimited, at their own pitch.
void Sound::installLimiter() {
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency_, &format, &channels_) == 0 || format != AUDIO_S16SYS) return;
    LimiterSettings settings;
    settings.sampleRate = frequency_;
    settings.channels = channels_;
    settings.makeUp = static_cast<float>(MIX_MAX_VOLUME) / kHeadroomVolume;
    limiter_ = std::make_unique<Limiter>(settings);
    silence_.assign(static_cast<std::size_t>(kSilentFrames * channels_), 0);
    silentChunk_.reset(
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                          static_cast<Uint32>(silence_.size() * sizeof(std::int16_t))));
    // The voices' clips are mixed at the same headroom as every other clip.
    if (silentChunk_) Mix_VolumeChunk(silentChunk_.get(), kHeadroomVolume);
    Mix_SetPostMix(limitOutput, limiter_.get());
}

Sound::~Sound() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    clips_.clear();
    silentChunk_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::canDecode(const char* kind) {
    return Mix_HasChunkDecoder(kind) == SDL_TRUE;
}

ClipLoad Sound::load(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) {
        if (it->second) return {it->second, {}};
        return {{}, "sound clip " + path + " could not be loaded earlier"};
    }
    // The file is opened and closed here rather than handed over: the mixer does not close
    // a file it fails to decode.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = nullptr;
    if (file) {
        chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!chunk) {
        byPath_.emplace(path, ClipId{});
        return {{}, "cannot load sound clip " + path + ": " + Mix_GetError()};
    }
    if (limiter_) Mix_VolumeChunk(chunk, kHeadroomVolume);
    clips_.emplace_back(chunk);
    ClipId id{static_cast<std::uint32_t>(clips_.size())};
    byPath_.emplace(path, id);
    return {id, {}};
}

SourceId Sound::createSource() {
    // Sources own channels 0..n-1, reserved so one-shots never take them; one-shots use the
    // channels after.
    ++sources_;
    Mix_AllocateChannels(sources_ + oneShotChannels_);
    Mix_ReserveChannels(sources_);
    Mix_GroupChannel(sources_ - 1, -1);
    Mix_GroupChannels(sources_, sources_ + oneShotChannels_ - 1, kOneShotGroup);
    SourceId id{sources_ - 1};
    Mix_Volume(id.channel, MIX_MAX_VOLUME);
    sourceState_.emplace_back();
    return id;
}

bool Sound::play(SourceId source, ClipId clip, int loops) {
    if (source.channel < 0 || source.channel >= sources_ || !clip || clip.value > clips_.size()) {
        return false;
    }
    Mix_HaltChannel(source.channel);
    Source& s = sourceState_[static_cast<std::size_t>(source.channel)];
    Mix_Chunk& chunk = *clips_[clip.value - 1];
    if (loops == -1 && silentChunk_) return playVoiced(source.channel, chunk);
    s.voiced = false;
    Mix_Volume(source.channel, mixVolume(s.volume));
    return Mix_PlayChannel(source.channel, &chunk, loops) >= 0;
}

// The channel was halted, which takes its effects off: the voice is set up before the audio
// thread sees it again.
bool Sound::playVoiced(int channel, Mix_Chunk& chunk) {
    Source& s = sourceState_[static_cast<std::size_t>(channel)];
    if (!s.voice) s.voice = std::make_unique<Voice>();
    Voice& v = *s.voice;
    const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
    v.clip = {reinterpret_cast<const std::int16_t*>(chunk.abuf), chunk.alen / frameBytes,
              channels_};
    v.state = {0, s.pitch, s.volume};
    v.pitch.store(s.pitch);
    v.gain.store(s.volume);
    v.glide = glideRate(kVoiceGlideSeconds, frequency_);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_RegisterEffect(channel, &Voice::effect, nullptr, &v) == 0) return false;
    s.voiced = Mix_PlayChannel(channel, silentChunk_.get(), -1) >= 0;
    return s.voiced;
}

bool Sound::playOneShot(ClipId clip, float volume) {
    if (!clip || clip.value > clips_.size()) return false;
    // With every spare channel busy, the oldest one-shot makes way for the new one.
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0) return false;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixVolume(volume));
    return Mix_PlayChannel(channel, clips_[clip.value - 1].get(), 0) >= 0;
}

void Sound::stop(SourceId source) {
    if (source.channel < 0 || source.channel >= sources_) return;
    Mix_HaltChannel(source.channel);
    sourceState_[static_cast<std::size_t>(source.channel)].voiced = false;
}

bool Sound::isPlaying(SourceId source) const {
    return source.channel >= 0 && source.channel < sources_ && Mix_Playing(source.channel) != 0;
}

double Sound::clipLength(ClipId clip) const {
    if (!clip || clip.value > clips_.size()) return 0;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond <= 0) return 0;
    return static_cast<double>(clips_[clip.value - 1]->alen) / bytesPerSecond;
}

void Sound::setVolume(SourceId source, float volume) {
    if (source.channel < 0 || source.channel >= sources_) return;
    Source& s = sourceState_[static_cast<std::size_t>(source.channel)];
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    if (s.voiced)
        s.voice->gain.store(s.volume);
    else
        Mix_Volume(source.channel, mixVolume(s.volume));
}

void Sound::setPitch(SourceId source, float pitch) {
    if (source.channel < 0 || source.channel >= sources_) return;
    Source& s = sourceState_[static_cast<std::size_t>(source.channel)];
    s.pitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
    if (s.voiced) s.voice->pitch.store(s.pitch);
}

void Sound::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMasterVolume();
}

void Sound::setFocused(bool focused) {
    focused_ = focused;
    applyMasterVolume();
}

void Sound::applyMasterVolume() {
    Mix_MasterVolume(focused_ ? mixVolume(listenerVolume_) : 0);
}

} // namespace gs::render
