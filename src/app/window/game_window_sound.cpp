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
#include <utility>

namespace gs {

// Opens the device (SDL's dummy driver when there is none, with one warning line) and hands
// the attached app's queued sounds on to the mixer.
void GameWindow::openSound() {
    soundPending_ = false;
    std::string why;
    auto warn = [&](const std::string& warning) {
        if (app_)
            app_->log().warning(warning);
        else
            warnings_.push_back(warning);
    };
    if (!render::soundOutputPresent(render::SoundOutputProbe::ofThisProcess())) {
        // Nowhere to play: straight to the dummy driver, so the audio library prints nothing.
        warn("no sound device; sounds are silent");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        sound_ = render::Sound::open({}, why);
    } else {
        sound_ = render::Sound::open({}, why);
        if (!sound_) {
            // Without an output device the game still times its sounds the same way: SDL's
            // dummy driver plays them into nothing.
            warn("no sound output (" + why + "); sounds are silent");
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            sound_ = render::Sound::open({}, why);
        }
    }
    if (!app_ || !queue_) return;
    AudioQueue* queue = std::exchange(queue_, nullptr);
    if (!sound_) {
        AudioSystem::of(app_->world()).setBackend(nullptr);
        return;
    }
    sound_->setFocused(focused_);
    auto audio = std::make_unique<MixerAudio>(*sound_, app_->content().dir() / "sounds", app_->log());
    audio_ = audio.get();
    queue->open(std::move(audio), app_->world().time().unscaledTime());
}

} // namespace gs
