/*
 * Owns an SDL window with its OpenGL context and turns SDL's event queue into input events and
 * window state. Opening follows a fixed order: subsystems, context attributes, window, context,
 * swap interval, and last the sizes given to the input translator; the destructor releases
 * context, window and subsystems in reverse. Size changes, whether requested here or reported by
 * events, refresh the translator's sizes. Close and focus are flags that polling updates.
 */
#include "render/window.h"

#include <SDL.h>
#include <string_view>

namespace gs::render {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // Subsystems are reference-counted by SDL, so several windows (or tests) can coexist.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on the destructor runs on each failing return and balances the subsystem start
    // above, so those returns need no cleanup of their own.
    std::unique_ptr<Window> w(new Window());
    w->dialect_ = options.gles ? GlslDialect::Es300 : GlslDialect::Desktop330;
    // The attributes must be set before SDL_CreateWindow, since SDL uses them to choose the
    // window's pixel format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // High-DPI windows can have more pixels than window units, which is why two sizes are tracked.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ") + (options.gles ? "ES 3.0" : "3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    // The swap interval set next applies to the current context, so this has to come first.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync where offered, plain vsync otherwise.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Replaces the whole translator, so the sizes are passed on only afterwards; the other order
    // would lose them.
    w->input_ = InputTranslator(options.input);
    w->updateSizes();
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for, and the subsystems last, as both
    // deletions still need video.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void Window::updateSizes() {
    Size win = windowSize();
    Size px = pixelSize();
    input_.setSizes(win.width, win.height, px.width, px.height);
}

// Drains the queue. The focus-lost flag covers this call alone and stays set even if focus returns
// within the same batch, whereas focused_ ends at the latest state. A close request is not cleared
// here.
void Window::pollEvents(std::vector<InputEvent>& input) {
    focusLost_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL has one queue for all its windows, so another window's events must not change
            // this one's state.
            if (e.window.windowID != SDL_GetWindowID(window_)) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                updateSizes();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                focusLost_ = true;
                break;
            default:
                break;
            }
            break;
        // Going to the background counts as losing focus; these events belong to the application
        // and carry no window id to compare.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            focused_ = false;
            focusLost_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            focused_ = true;
            break;
        default:
            input_.translate(e, input);
            break;
        }
    }
}

namespace {
// No driver name means video is not running. The offscreen and dummy drivers run without showing
// anything, so they count as not seen.
bool seenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string_view name = driver;
    return name != "offscreen" && name != "dummy";
}
} // namespace

bool Window::onDisplay() const {
    return seenDriver();
}

// Starts video just long enough to ask for the driver. Thanks to SDL's reference count, the
// matching quit leaves video running for windows that are already open.
bool Window::displayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool seen = seenDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return seen;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

// Measured in pixels, unlike windowSize: at a display scale of 2, a window 400 units wide can
// report 800 here.
Size Window::pixelSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

Size Window::windowSize() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void Window::setSize(Size size) {
    SDL_SetWindowSize(window_, size.width, size.height);
    updateSizes();
}

bool Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return false;
    }
    updateSizes();
    // Success is read back from the window's flags, so true means the window reports the requested
    // mode, not just that SDL accepted the call.
    return isFullscreen() == on;
}

bool Window::isFullscreen() const {
    // SDL's desktop fullscreen value includes the plain fullscreen bit, so testing for non-zero
    // accepts both kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// SDL keeps this setting for the whole process, so it affects every window and not only this one.
void Window::setScreenSaverEnabled(bool enabled) {
    if (enabled) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

bool Window::screenSaverEnabled() const {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

} // namespace gs::render
