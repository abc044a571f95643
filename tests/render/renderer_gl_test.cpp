/*
 * Draws small scenes through the renderer into a real GL window and compares the pixels read back
 * with values worked out by hand. A test opens the window, fills a draw list and a UI list, and
 * fixtureFrame joins them with a fixed camera and light into the frame to render. The frame holds
 * pointers to both lists, so they must live until render() returns. The framebuffer is read before
 * swap(), because the back buffer's contents are not defined after it. Probe positions are written
 * for a 320x240 window and have to be reworked if the size, camera or layout changes.
 */
#include "gl_support.h"
#include "render/canvas_scaler.h"
#include "render/screenshot.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

// A private PNG reader to check what the screenshot wrote.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <string_view>

namespace gs::render {
namespace {

constexpr int kW = 320, kH = 240;
// Comes out as the pixel (51, 102, 204); three different channel values make a swapped channel
// show up.
const Rgba kSky{0.2f, 0.4f, 0.8f, 1};

::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 3) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    // Alpha is not compared. The tolerance leaves room for rounding in the shader and the
    // framebuffer.
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
        d(got.b, want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The channels are cast to int because a stream would print an 8-bit value as a character.
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// Rounds to the nearest step, so 0.4 gives 102. There is no clamping: channels have to lie in 0 to
// 1. Alpha is set to 255 whatever the input holds.
Pixel toPixel(Rgba c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// The fixture scene: a camera 5 units behind the origin looking along +Z, lit from behind the
// camera, so faces turned to the camera get ambient 0.2 plus diffuse 0.6 of their colour.
FrameDesc fixtureFrame(const DrawList& scene, const UiList& ui, int w, int h) {
    FrameDesc f;
    f.width = w;
    f.height = h;
    f.sky = kSky;
    f.camera = Camera::lookAt({0, 0, -5}, {0, 0, 0});
    // The direction is the way the light travels, so +Z strikes the faces that look back at the
    // camera.
    f.light.direction = {0, 0, 1};
    f.light.intensity = 0.6f;
    f.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    f.scene = &scene;
    f.ui = &ui;
    return f;
}

TEST(RendererGl, FixtureSceneDrawsItemsWhereTheCameraLooksWithUiOnTop) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    Size px = gl.window->pixelSize();
    // The probes below are fixed pixel positions, so a window whose pixel size differs from the
    // size asked for must end the test here.
    ASSERT_EQ(px, (Size{kW, kH}));

    DrawList scene;
    const Rgba red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    scene.add({Shape::Box, Mat4{}, red, {}});                        // where the camera looks
    scene.add({Shape::Box, translation({2, 0, 0}), green, {}});      // +X is to the right
    scene.add({Shape::Sphere, translation({0, 1.5f, 0}), blue, {}}); // +Y is up
    scene.add({Shape::Box, translation({-2, -1.5f, 3}), red, {}});   // same batch as the first
    scene.add({Shape::Box, translation({0, 0, -20}), green, {}});    // behind the camera

    // Four different colours, so that a texture drawn mirrored, turned or upside down fails at
    // least one of the corner probes.
    Image checker(2, 2);
    checker.set(0, 0, {255, 0, 0, 255});
    checker.set(1, 0, {0, 255, 0, 255});
    checker.set(0, 1, {0, 0, 255, 255});
    checker.set(1, 1, {255, 255, 255, 255});
    TextureId tex = gl.renderer->createTexture(checker);
    UiList ui;
    ui.add({{150, 95, 40, 12}, {1, 1, 0, 1}, {}});   // over the red box
    ui.add({{10, 10, 40, 40}, {1, 1, 1, 0.5f}, {}}); // half-transparent over the sky
    ui.add({{260, 180, 40, 40}, {1, 1, 1, 1}, tex}); // texture, top-left texel top-left

    gl.renderer->render(fixtureFrame(scene, ui, px.width, px.height));
    Image shot = readFramebuffer(px.width, px.height);
    gl.window->swap();

    const Pixel lit = {204, 0, 0, 255}; // 0.2 + 0.6 of full red
    EXPECT_TRUE(near(shot.at(160, 125), lit)) << "red box front face, lit";
    EXPECT_TRUE(near(shot.at(252, 120), {0, 204, 0, 255})) << "green box on the right";
    EXPECT_TRUE(near(shot.at(37, 120), toPixel(kSky))) << "nothing on the left";
    Pixel sphere = shot.at(160, 58);
    // The sphere's shade changes with its curve, so it gets bounds instead of an exact colour.
    EXPECT_GT(sphere.b, 150);
    EXPECT_LT(sphere.r + sphere.g, 10) << "blue sphere above";
    EXPECT_TRUE(near(shot.at(170, 100), {255, 255, 0, 255})) << "UI over the box";
    EXPECT_TRUE(near(shot.at(5, 235), toPixel(kSky))) << "sky in the corner";
    Pixel sky = toPixel(kSky);
    // With alpha 0.5, white over (51, 102, 204) gives the average, (153, 178, 229).
    EXPECT_TRUE(near(shot.at(30, 30), {static_cast<std::uint8_t>((sky.r + 255) / 2),
                                       static_cast<std::uint8_t>((sky.g + 255) / 2),
                                       static_cast<std::uint8_t>((sky.b + 255) / 2), 255}))
        << "half-transparent UI blends over the sky";
    // The 40-pixel rectangle shows 2x2 texels of 20 pixels each, with centres 10 pixels in.
    // Probing 5 pixels from the corners stays outside those centres, away from the middle where
    // smoothing could mix neighbours.
    EXPECT_TRUE(near(shot.at(265, 185), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(295, 185), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.at(265, 215), {0, 0, 255, 255}));
    EXPECT_TRUE(near(shot.at(295, 215), {255, 255, 255, 255}));

    // Red boxes share a batch: three scene draws, and the two plain UI rects one draw.
    const FrameStats& stats = gl.renderer->stats();
    // The box behind the camera is counted among the items too. The textured rectangle needs a UI
    // batch of its own, so the draw calls are 3 + 2.
    EXPECT_EQ(stats.items, 5);
    EXPECT_EQ(stats.sceneBatches, 3);
    EXPECT_EQ(stats.uiBatches, 2);
    EXPECT_EQ(stats.drawCalls, 5);

    // The screenshot on disk holds the same pixels.
    std::filesystem::path dir = std::filesystem::path(GS_BINARY_DIR) / "test-data" / "render";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "fixture.png").string(), error;
    ASSERT_TRUE(writePng(path, shot, error)) << error;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, to match the layout of
    // shot.rgba; n receives the file's own count. The returned buffer belongs to the caller and is
    // released below.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, shot.width);
    EXPECT_EQ(h, shot.height);
    EXPECT_TRUE(std::equal(shot.rgba.begin(), shot.rgba.end(), data));
    stbi_image_free(data);
    // The parent directory does not exist: writePng has to fail and name the path, not create the
    // directory.
    EXPECT_FALSE(writePng((dir / "no-such-dir" / "x.png").string(), shot, error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos);
}

TEST(RendererGl, UiAnchoredByTheCanvasScalerStaysInItsCornerWhenTheWindowResizes) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is set, so the pointer is tested before a string_view
    // is made from it.
    if (driver && std::string_view(driver) == "offscreen") {
        GTEST_SKIP() << "SDL's offscreen video driver cannot resize its surface; run the tests "
                        "on a display (./test starts Xvfb when there is none)";
    }
    CanvasScaler scaler{kW, kH, 0};
    AnchoredRect badge{{1, 1}, {1, 1}, {-10, -10}, {40, 20}}; // top-right corner
    DrawList scene;
    // At 320x240 the badge covers x 270 to 310 and y 10 to 30, so 290 is inside and 265 just left
    // of it. At 480 wide it covers x 405 to 465 and y 15 to 45, hence 435 and 400.
    struct Step {
        Size size;
        int insideX, insideY, outsideX;
    };
    // At 480 wide the width match scales by 1.5: 60x30 pixels, 15 from the corner.
    const Step steps[] = {{{kW, kH}, 290, 20, 265}, {{480, 240}, 435, 30, 400}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.size.width);
        gl.window->setSize(s.size);
        std::vector<InputEvent> input;
        // Polling lets SDL handle the resize before the size is read back. The events themselves
        // are not used.
        gl.window->pollEvents(input);
        Size px = gl.window->pixelSize();
        ASSERT_EQ(px, s.size);
        UiList ui;
        ui.add({place(badge, scaler, px.width, px.height), {1, 0, 1, 1}, {}});
        gl.renderer->render(fixtureFrame(scene, ui, px.width, px.height));
        Image shot = readFramebuffer(px.width, px.height);
        gl.window->swap();
        EXPECT_TRUE(near(shot.at(s.insideX, s.insideY), {255, 0, 255, 255}));
        EXPECT_TRUE(near(shot.at(s.outsideX, s.insideY), toPixel(kSky)));
        // This probe lies in the gap between the badge and the window's right edge; a badge stuck
        // to the edge would cover it.
        EXPECT_TRUE(near(shot.at(px.width - 3, s.insideY), toPixel(kSky)));
    }
}

TEST(RendererGl, TexturesAreUpdatedInPlaceAndUnknownOnesDrawAsPlainColour) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    Image blank(8, 8);
    TextureId tex = gl.renderer->createTexture(blank);
    Image patch(4, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x)
            patch.set(x, y, {0, 255, 0, 255});
    }
    // The patch is 4 wide, so at x = 4 it fills columns 4 to 7 of 8. At x = 5 it would need a
    // column 8, and the update is refused.
    EXPECT_TRUE(gl.renderer->updateTexture(tex, 4, 0, patch));
    EXPECT_FALSE(gl.renderer->updateTexture(tex, 5, 0, patch)) << "does not fit";
    EXPECT_FALSE(gl.renderer->updateTexture(TextureId{999}, 0, 0, patch));
    EXPECT_EQ(gl.renderer->textureSize(tex), (std::array<int, 2>{8, 8}));

    // The id is kept after the texture is destroyed, to be queried here and drawn with below.
    TextureId gone = gl.renderer->createTexture(patch);
    gl.renderer->destroyTexture(gone);
    EXPECT_EQ(gl.renderer->textureSize(gone), (std::array<int, 2>{0, 0}));

    DrawList scene;
    UiList ui;
    // Each of the 8 texels covers 10 pixels, so the two halves meet at x = 40 and the probes at 10
    // and 70 are well clear of the seam.
    ui.add({{0, 0, 80, 80}, {1, 1, 1, 1}, tex});       // left half transparent, right green
    ui.add({{100, 0, 40, 40}, {1, 0.5f, 0, 1}, gone}); // destroyed: plain colour
    gl.renderer->render(fixtureFrame(scene, ui, kW, kH));
    Image shot = readFramebuffer(kW, kH);
    gl.window->swap();
    EXPECT_TRUE(near(shot.at(10, 40), toPixel(kSky)));
    EXPECT_TRUE(near(shot.at(70, 40), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.at(120, 20), {255, 128, 0, 255}));
}

} // namespace
} // namespace gs::render
