// The window's sound device, opened once the first frame is on screen.

#include "app/window/audio_queue.h"
#include "app/window/game_window.h"
#include "app/window/mixer_audio.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "render/sound.h"
#include "render/sound_output.h"
#include "runtime/content.h"

#include <SDL.h>
#include <functional>
#include <string>
#include <utility>

namespace gs {

namespace {

// The machine's sound output, else SDL's dummy driver (which plays into nothing, so the game
// still times its sounds the same way), saying why in one line; null if not even that opens.
std::unique_ptr<render::Sound> openDevice(const std::function<void(const std::string&)>& warn) {
    std::string why;
    if (!render::soundOutputPresent(render::SoundOutputProbe::ofThisProcess())) {
        // Nowhere to play: straight to the dummy driver, so the audio library prints nothing.
        warn("no sound device; sounds are silent");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        return render::Sound::open({}, why);
    }
    if (auto sound = render::Sound::open({}, why)) return sound;
    warn("no sound output (" + why + "); sounds are silent");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return render::Sound::open({}, why);
}

} // namespace

// Opens the device and hands the attached app's queued sounds on to the mixer.
void GameWindow::openSound() {
    soundPending_ = false;
    sound_ = openDevice([&](const std::string& warning) {
        if (app_)
            app_->log().warning(warning);
        else
            warnings_.push_back(warning);
    });
    if (!app_ || !queue_) return;
    AudioQueue* queue = std::exchange(queue_, nullptr);
    if (!sound_) {
        AudioSystem::of(app_->world()).setBackend(nullptr);
        return;
    }
    sound_->setFocused(focused_);
    auto audio =
        std::make_unique<MixerAudio>(*sound_, app_->content().dir() / "sounds", app_->log());
    audio_ = audio.get();
    queue->open(std::move(audio), app_->world().time().unscaledTime());
}

} // namespace gs
