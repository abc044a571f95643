#pragma once
// The game window: an SDL window with an OpenGL 3.3 core (or OpenGL ES 3.0) context, made
// current on creation. Loop-agnostic: the caller polls, draws and swaps when it likes.

#include "render/input_event.h"
#include "render/input_translator.h"
#include "render/shader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace gs::render {

struct WindowOptions {
    std::string title = "Gearshift";
    int width = 1280, height = 720; // window coordinates
    bool resizable = true;
    bool fullscreen = false; // borderless desktop-size fullscreen
    bool vsync = true;
    bool gles = false;   // ask for OpenGL ES 3.0 instead of desktop 3.3 core
    bool hidden = false; // no visible window (tests, tools); drawing still works
    InputOptions input;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

class Window {
public:
    // Null with `error` naming what failed (video start-up, window, GL context).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's event queue: window events update this window's state (size, focus, close
    // request) and input events are appended to `input` as InputEvents.
    void pollEvents(std::vector<InputEvent>& input);
    // Presents the frame drawn since the last swap.
    void swap();

    Size pixelSize() const;  // drawable size: what the renderer's viewport should be
    Size windowSize() const; // in window coordinates (differs from pixels on high-DPI)
    // Asks for a new window size; the sizes above follow at once where the system allows and
    // at the latest after the next pollEvents.
    void setSize(Size size);

    bool closeRequested() const { return closeRequested_; }
    // False while another window has the keyboard focus or the app is in the background.
    bool hasFocus() const { return focused_; }
    // Whether the focus went away during the last pollEvents, even if it came back in the
    // same poll: input held at that moment may have been released elsewhere.
    bool focusLostInLastPoll() const { return focusLost_; }

    // True when the change took effect.
    bool setFullscreen(bool on);
    bool isFullscreen() const;
    bool toggleFullscreen() { return setFullscreen(!isFullscreen()); }

    // Whether the system may blank the screen or sleep while the game runs.
    void setScreenSaverEnabled(bool enabled);
    bool screenSaverEnabled() const;

    // False when SDL found no display and draws into memory only (its offscreen or dummy
    // video driver): drawing and reading back work, but nobody sees the window.
    bool onDisplay() const;
    // The same question before any window exists (nothing of GL is loaded to answer it).
    static bool displayAvailable();

    GlslDialect dialect() const { return dialect_; }
    // SDL's id of this window, as carried by its window events.
    std::uint32_t id() const;
    const InputTranslator& input() const { return input_; }

private:
    Window() = default;
    void updateSizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    GlslDialect dialect_ = GlslDialect::Desktop330;
    InputTranslator input_;
    bool closeRequested_ = false;
    bool focused_ = true;
    bool focusLost_ = false;
};

} // namespace gs::render
