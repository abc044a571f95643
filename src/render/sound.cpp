#include "render/sound.h"

#include "render/soft_limit.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace gs::render {
namespace {

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

constexpr int kOneShotGroup = 1;

// Runs on the audio thread after every channel is mixed: bends loud peaks down before they
// reach the device.
void limitOutput(void*, Uint8* stream, int bytes) {
    softLimit(reinterpret_cast<std::int16_t*>(stream),
              static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// The limiter handles the 16-bit output the mixer is asked for; any other format the device
// forced on it plays unlimited.
void installLimiter() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS)
        Mix_SetPostMix(limitOutput, nullptr);
}

} // namespace

void Sound::FreeChunk::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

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
    installLimiter();
    return s;
}

Sound::~Sound() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    clips_.clear();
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
    return id;
}

bool Sound::play(SourceId source, ClipId clip, int loops) {
    if (source.channel < 0 || source.channel >= sources_ || !clip || clip.value > clips_.size()) {
        return false;
    }
    Mix_HaltChannel(source.channel);
    return Mix_PlayChannel(source.channel, clips_[clip.value - 1].get(), loops) >= 0;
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
    if (source.channel >= 0 && source.channel < sources_) Mix_HaltChannel(source.channel);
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
    if (source.channel >= 0 && source.channel < sources_) {
        Mix_Volume(source.channel, mixVolume(volume));
    }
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
