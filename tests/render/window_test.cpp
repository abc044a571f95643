/*
 * Feeds hand-made events into SDL's queue and checks what the window wrapper makes of them, then
 * checks its screen saver switch, context version, shader error text and fullscreen toggle. Each
 * test opens its own small window. Events travel one way: pushed to the queue, picked up by
 * pollEvents, then seen as flags on the window or as entries in the list the test passes in.
 */
#include "gl_support.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string_view>

namespace gs::render {
namespace {

// SDL copies the event on push, so a local is enough. ASSERT_EQ leaves by a plain return, which
// needs a void function and ends this helper, not the calling test.
void pushWindowEvent(std::uint32_t window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST(WindowGl, PollingTracksFocusAndCloseAndHandsOnInput) {
    GS_OPEN_GL_WINDOW(gl, 320, 240);
    Window& w = *gl.window;
    std::vector<InputEvent> input;
    // Opening a window can queue events of its own, such as a first focus change. This poll uses
    // them up so that they can't mix with the ones pushed below.
    w.pollEvents(input);
    input.clear();

    pushWindowEvent(w.id(), SDL_WINDOWEVENT_FOCUS_LOST);
    // Another window's events are not ours.
    pushWindowEvent(w.id() + 100, SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    w.pollEvents(input);
    EXPECT_FALSE(w.hasFocus());
    EXPECT_TRUE(w.focusLostInLastPoll());
    // The display's own pointer may move over the new window meanwhile; only keys count here.
    std::erase_if(input, [](const InputEvent& e) { return e.kind != InputKind::KeyDown; });
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].name, "Escape");
    EXPECT_FALSE(w.closeRequested());

    pushWindowEvent(w.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The loss flag covers a single poll: this one meets a gain and no loss, so it drops back to
    // false.
    w.pollEvents(input);
    EXPECT_TRUE(w.hasFocus());
    EXPECT_FALSE(w.focusLostInLastPoll());
    EXPECT_TRUE(w.closeRequested());

    // Lost and regained within one poll: the loss is still told.
    pushWindowEvent(w.id(), SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(w.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    w.pollEvents(input);
    EXPECT_TRUE(w.hasFocus());
    EXPECT_TRUE(w.focusLostInLastPoll());
}

TEST(WindowGl, ScreenSaverSwitchContextVersionAndShaderErrors) {
    GS_OPEN_GL_WINDOW(gl, 160, 120);
    Window& w = *gl.window;
    w.setScreenSaverEnabled(false);
    EXPECT_FALSE(w.screenSaverEnabled());
    w.setScreenSaverEnabled(true);
    EXPECT_TRUE(w.screenSaverEnabled());
    // On an X display (./test starts one) the window is seen; SDL's offscreen driver is not.
    const char* driver = SDL_GetCurrentVideoDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(w.onDisplay(),
              std::string_view(driver) == "x11" || std::string_view(driver) == "wayland");
    EXPECT_EQ(w.dialect(), GlslDialect::Desktop330);
    const GLubyte* version = glGetString(GL_VERSION);
    ASSERT_NE(version, nullptr);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Folds the version into one number: 3.3 gives 3 * 10 + 3 = 33, and 4.1 gives 41.
    EXPECT_GE(major * 10 + minor, 33) << version;

    std::string error;
    GlProgram bad = compileProgram("broken", "#version 300 es\nvoid main() { nonsense; }\n",
                                   "#version 300 es\nvoid main() {}\n", w.dialect(), error);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(error.starts_with("broken vertex shader: ")) << error;
    // The prefix alone would satisfy the check above, so the length shows that more text follows
    // it.
    EXPECT_GT(error.size(), std::string("broken vertex shader: ").size()) << "with the log";
}

TEST(WindowGl, FullscreenTogglesBackAndForth) {
    GS_OPEN_GL_WINDOW(gl, 160, 120);
    Window& w = *gl.window;
    EXPECT_FALSE(w.isFullscreen());
    // False means the switch did not happen, which depends on the display, so the test is skipped
    // and not failed.
    if (!w.toggleFullscreen()) GTEST_SKIP() << "this display refuses fullscreen windows";
    EXPECT_TRUE(w.isFullscreen());
    EXPECT_TRUE(w.toggleFullscreen());
    EXPECT_FALSE(w.isFullscreen());
}

} // namespace
} // namespace gs::render
