#pragma once
// Turns SDL events into InputEvents. Opens game controllers as they are plugged in and closes
// them as they go. A stick or trigger inside the dead zone reads 0, and an axis event is only
// produced when that filtered value changes, so a stick at rest never produces motion that
// would override a held key nor counts as the last device used.
// Needs SDL's game controller subsystem for hot-plugging; translation itself needs none.

#include "render/input_event.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace gs::render {

struct InputOptions {
    float deadZone = 0.2f; // fraction of the axis range treated as rest
};

class InputTranslator {
public:
    explicit InputTranslator(InputOptions options = {});

    // Window size in window coordinates and in pixels; mouse positions are scaled by their
    // ratio and normalised finger positions by the pixel size.
    void setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Appends the events `event` stands for to `out`; false when it is not an input event.
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);

    // The device of the last event produced other than a controller being added or removed.
    InputDevice lastDevice() const { return lastDevice_; }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    // An axis reading in SDL units (-32768..32767) mapped to -1..1 with the dead zone cut out
    // and the rest rescaled so values leave 0 continuously.
    static float filterAxis(int raw, float deadZone);
    // The game's code of an SDL key; none for keys the game has no code for.
    static std::optional<Key> keyOf(SDL_Keycode sym);

private:
    void emit(std::vector<InputEvent>& out, InputEvent e);

    struct CloseController {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    InputOptions options_;
    float scaleX_ = 1, scaleY_ = 1;
    float pixelWidth_ = 1, pixelHeight_ = 1;
    InputDevice lastDevice_ = InputDevice::None;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, CloseController>> controllers_;
    std::map<std::pair<SDL_JoystickID, int>, float> axes_;
};

} // namespace gs::render
