#pragma once
// Opening a real window for GL tests: under Xvfb when there is no desktop (./test does that).

#include "render/renderer.h"
#include "render/window.h"

#include <memory>
#include <string>

namespace gs::render::testing {

struct GlWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error; // why there is no window
};

inline GlWindow openGlWindow(int width, int height) {
    GlWindow out;
    WindowOptions options;
    options.title = "gearshift test";
    options.width = width;
    options.height = height;
    options.vsync = false;
    out.window = Window::open(options, out.error);
    if (!out.window) return out;
    out.renderer = Renderer::create(out.window->dialect(), out.error);
    return out;
}

// Every GL test starts with this; a machine with no display at all skips them.
#define GS_OPEN_GL_WINDOW(var, w, h)                                                               \
    auto var = ::gs::render::testing::openGlWindow(w, h);                                          \
    if (!var.window) GTEST_SKIP() << "no display to open a GL window on: " << var.error;           \
    ASSERT_TRUE(var.renderer) << var.error

} // namespace gs::render::testing
