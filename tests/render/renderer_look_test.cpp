// The world's look on a real GL context: the sky gradient, the sun's shadows, fog, and model
// meshes with their own colours and emitted light.

#include "gl_support.h"
#include "render/screenshot.h"

#include <gtest/gtest.h>

namespace gs::render {
namespace {

constexpr int kW = 320, kH = 240;

// Runs from 0 to 765; alpha is left out.
int brightness(Pixel p) {
    return p.r + p.g + p.b;
}

// Where a world point lands in the shot (x right, y down), for the frame's camera.
std::pair<int, int> onScreen(const FrameDesc& f, Vec3 p) {
    // Projects the point by hand with the camera's own matrices, so probes follow the camera when
    // a test moves it. After the division by w, -1 to 1 maps onto the width, and y is flipped
    // because rows count downwards. A point on the view axis gives (160, 120) here. The point must
    // be in front of the camera and in view: nothing is clamped.
    Mat4 vp = f.camera.projection(static_cast<float>(f.width) / f.height) * f.camera.view();
    float x = vp(0, 0) * p.x + vp(0, 1) * p.y + vp(0, 2) * p.z + vp(0, 3);
    float y = vp(1, 0) * p.x + vp(1, 1) * p.y + vp(1, 2) * p.z + vp(1, 3);
    float w = vp(3, 0) * p.x + vp(3, 1) * p.y + vp(3, 2) * p.z + vp(3, 3);
    return {static_cast<int>((x / w + 1) * 0.5f * f.width),
            static_cast<int>((1 - y / w) * 0.5f * f.height)};
}

// Keeps a pointer to the scene, so the list must outlive the frame. The black sky adds no
// brightness of its own to what the tests measure.
FrameDesc frameOf(const DrawList& scene) {
    FrameDesc f;
    f.width = kW;
    f.height = kH;
    f.scene = &scene;
    f.sky = {0, 0, 0, 1};
    return f;
}

TEST(RendererLook, TheSkyBlendsFromItsHorizonUpToTheZenithAndDownToTheGround) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    DrawList scene;
    // A box this far off covers about a pixel in the middle of the shot, and the probes are all in
    // column 10.
    scene.add({Shape::Box, translation({0, 0, 500}), {1, 1, 1, 1}}); // far off: the sky shows
    FrameDesc f = frameOf(scene);
    f.camera = Camera::lookAt({0, 0, 0}, {0, 0, 1});
    // The colours run zenith, horizon, ground: blue, white, green.
    f.atmosphere.sky = Atmosphere::Gradient{{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1}};
    gl.renderer->render(f);
    Image shot = readFramebuffer(kW, kH);
    gl.window->swap();
    Pixel top = shot.at(10, 2), middle = shot.at(10, kH / 2), bottom = shot.at(10, kH - 3);
    EXPECT_GT(middle.r, 240) << "white at the horizon";
    EXPECT_GT(middle.b, 240);
    // The camera looks level, so the top of the shot is still short of the zenith and some of the
    // horizon's white remains; hence a bound and not pure blue.
    EXPECT_LT(top.r, 120) << "towards the blue zenith above";
    EXPECT_GT(top.b, 240);
    EXPECT_LT(bottom.r, 40) << "towards the green ground below";
    EXPECT_GT(bottom.g, 240);
}

TEST(RendererLook, TheSunCastsShadowsOnlyWhenTheyAreOn) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    DrawList scene;
    const Rgba grey{0.8f, 0.8f, 0.8f, 1};
    scene.add({Shape::Plane, Mat4{}, grey});
    scene.add({Shape::Box, translation({0, 1, 0}), grey});
    FrameDesc f = frameOf(scene);
    f.camera = Camera::lookAt({0, 5, -7}, {0.5f, 0, 0});
    // The light moves 1 along x for every 1 it drops. The box spans y 0.5 to 1.5 and x -0.5 to
    // 0.5, so its shadow on the ground runs from x = 0 to x = 2.
    f.light.direction = {1, -1, 0}; // the box's shadow falls about 1 towards +x
    f.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    struct Case {
        bool shadows;
        bool darker;
    };
    // The run without shadows is the control: both ground points must then look alike, which shows
    // that the darkness in the second run comes from the shadow.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.shadows ? "shadows on" : "shadows off");
        f.atmosphere.shadows = c.shadows;
        gl.renderer->render(f);
        Image shot = readFramebuffer(kW, kH);
        gl.window->swap();
        auto [sx, sy] = onScreen(f, {1.1f, 0, 0});  // in the shadow
        auto [lx, ly] = onScreen(f, {-2.0f, 0, 0}); // open ground
        int shade = brightness(shot.at(sx, sy)), open = brightness(shot.at(lx, ly));
        if (c.darker)
            EXPECT_LT(shade, open / 2) << shade << " against " << open;
        else
            EXPECT_NEAR(shade, open, 6);
        // With shadows on, the plane and the box go into the shadow pass as one batch each; with
        // them off, nothing does.
        EXPECT_EQ(gl.renderer->stats().shadowBatches, c.shadows ? 2 : 0);
    }
}

TEST(RendererLook, FogTakesFarThingsIntoTheFogColourAndLeavesNearOnes) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    DrawList scene;
    const Rgba red{1, 0, 0, 1};
    scene.add({Shape::Box, translation({-0.8f, 0, 3}), red});
    // Stretched to 20x20 so that it is easy to hit at this distance, and set to the side so that
    // the near box does not hide it.
    scene.add({Shape::Box, trs({30, 0, 80}, Quat{}, {20, 20, 1}), red});
    FrameDesc f = frameOf(scene);
    f.camera = Camera::lookAt({0, 0, 0}, {0, 0, 1});
    f.light.direction = {0, 0, 1};
    f.atmosphere.fogColour = {0, 0, 1, 1};
    // The near box's front face is at 2.5, before the fog starts, and keeps its red. The far one,
    // at 79.5, is past the end and turns fully into the fog's blue.
    f.atmosphere.fogStart = 10;
    f.atmosphere.fogEnd = 50;
    gl.renderer->render(f);
    Image shot = readFramebuffer(kW, kH);
    gl.window->swap();
    auto [nx, ny] = onScreen(f, {-0.8f, 0, 2.5f});
    auto [fx, fy] = onScreen(f, {30, 0, 79.5f});
    Pixel near = shot.at(nx, ny), far = shot.at(fx, fy);
    EXPECT_GT(near.r, 200);
    EXPECT_LT(near.b, 10);
    EXPECT_LT(far.r, 10) << "past the fog's end only fog shows";
    EXPECT_GT(far.b, 240);
}

TEST(RendererLook, MeshesShowTheirVertexColourTimesTheItemsAndTheirLightStaysInTheDark) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    // A square facing the camera: the left half yellow, the right half dark but glowing green.
    MeshData square;
    // Appends one vertex to the square. The normal looks along -z, towards the camera at z = -3.
    auto corner = [&](float x, float y, Rgba colour, Rgba glow) {
        Vertex v;
        v.position[0] = x, v.position[1] = y, v.position[2] = 0;
        v.normal[0] = 0, v.normal[1] = 0, v.normal[2] = -1;
        v.uv[0] = v.uv[1] = 0;
        v.colour[0] = colour.r, v.colour[1] = colour.g, v.colour[2] = colour.b;
        v.emissive[0] = glow.r, v.emissive[1] = glow.g, v.emissive[2] = glow.b;
        square.vertices.push_back(v);
    };
    const Rgba yellow{1, 1, 0, 1}, black{0, 0, 0, 1}, green{0, 1, 0, 1};
    // The halves do not share vertices along x = 0; shared ones would hold one colour and blend it
    // across the seam.
    for (float x0 : {-1.0f, 0.0f}) {
        Rgba c = x0 < 0 ? yellow : black, g = x0 < 0 ? black : green;
        // Read before the four corners are added: 0 for the left half and 4 for the right, the
        // base for that half's indices. The first triangle takes corners 0, 2, 1, whose edges
        // (1,2,0) and (1,0,0) have the cross product (0,0,-2).
        auto first = static_cast<std::uint16_t>(square.vertices.size());
        corner(x0, -1, c, g), corner(x0 + 1, -1, c, g), corner(x0 + 1, 1, c, g),
            corner(x0, 1, c, g);
        // Wound so that cross(b - a, c - a) points at the camera (-z).
        square.indices.insert(square.indices.end(), {first, static_cast<std::uint16_t>(first + 2),
                                                     static_cast<std::uint16_t>(first + 1), first,
                                                     static_cast<std::uint16_t>(first + 3),
                                                     static_cast<std::uint16_t>(first + 2)});
    }
    MeshId id = gl.renderer->addMesh(square);
    ASSERT_TRUE(id);
    DrawList scene;
    DrawItem item;
    item.mesh = id;
    item.colour = {1, 0.5f, 1, 1}; // halves the green of the lit half
    scene.add(item);
    FrameDesc f = frameOf(scene);
    f.camera = Camera::lookAt({0, 0, -3}, {0, 0, 0});
    f.light.direction = {0, 0, 1};
    // Together with the ambient 0.2 this makes full light, so the left half shows its plain
    // product: yellow times (1, 0.5, 1) is (255, 128, 0).
    f.light.intensity = 0.8f;
    f.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    // The expected colours are the same in both runs: with shadows on, the square must not darken
    // itself.
    for (bool shadows : {false, true}) {
        f.atmosphere.shadows = shadows;
        gl.renderer->render(f);
        Image shot = readFramebuffer(kW, kH);
        gl.window->swap();
        auto [lx, ly] = onScreen(f, {-0.5f, 0, 0});
        auto [rx, ry] = onScreen(f, {0.5f, 0, 0});
        // The right half's own colour is black, so all its green is emitted. It stays above 250
        // although the item's colour halves green, so the tint does not apply to emitted light.
        Pixel lit = shot.at(lx, ly), glowing = shot.at(rx, ry);
        EXPECT_NEAR(lit.r, 255, 3);
        EXPECT_NEAR(lit.g, 128, 4);
        EXPECT_LT(lit.b, 4);
        EXPECT_GT(glowing.g, 250) << "emitted light is added whatever the light";
        EXPECT_LT(glowing.r + glowing.b, 6);
    }
    // The scene still holds the item with this id. The probe below is where the yellow half was,
    // and the sky is black, so a dark pixel means nothing was drawn.
    gl.renderer->removeMesh(id);
    gl.renderer->render(f); // a removed mesh draws nothing and breaks nothing
    Image shot = readFramebuffer(kW, kH);
    gl.window->swap();
    EXPECT_LT(brightness(shot.at(kW / 2 - 20, kH / 2)), 6);
}

TEST(RendererLook, BillboardsAreSoftRoundSpotsBlendedOrAddedOverTheScene) {
    GS_OPEN_GL_WINDOW(gl, kW, kH);
    DrawList scene;
    scene.add({Shape::Box, trs({0, 0, 6}, Quat{}, {20, 20, 1}), {0.5f, 0.5f, 0.5f, 1}});
    // The last field chooses between adding the colour to what is behind and blending over it.
    // With a size of 1 the spot reaches 0.5 from its centre, so the rim probe at 0.45 is just
    // inside.
    scene.billboards.push_back({{-1, 0, 0}, 1, {1, 0, 0, 1}, true}); // added: brighter
    scene.billboards.push_back({{1, 0, 0}, 1, {0, 0, 0, 1}, false}); // blended: darker
    scene.billboards.push_back({{0, 0, 10}, 1, {1, 1, 1, 1}, true}); // behind the wall
    FrameDesc f = frameOf(scene);
    f.camera = Camera::lookAt({0, 0, -3}, {0, 0, 0});
    f.light.direction = {0, 0, 1};
    gl.renderer->render(f);
    Image shot = readFramebuffer(kW, kH);
    gl.window->swap();
    auto [ax, ay] = onScreen(f, {-1, 0, 0});
    auto [bx, by] = onScreen(f, {1, 0, 0});
    auto [ex, ey] = onScreen(f, {-1.45f, 0, 0}); // near the added spot's rim
    // This is the middle of the shot, directly in front of the hidden white spot. If that spot
    // showed through, the wall sample would turn brighter and the comparisons with it below would
    // fail.
    auto [wx, wy] = onScreen(f, {0, 0, 6});
    Pixel wall = shot.at(wx, wy), added = shot.at(ax, ay), blended = shot.at(bx, by),
          rim = shot.at(ex, ey);
    EXPECT_GT(added.r, wall.r + 60);
    EXPECT_NEAR(added.g, wall.g, 4) << "only red was added";
    // The wall's brightness is not fixed by this test, so the spots are judged against the wall
    // sample and not against set values.
    EXPECT_LT(brightness(blended), brightness(wall) / 3);
    EXPECT_LT(rim.r, added.r) << "fading towards the rim";
    EXPECT_GT(rim.r, wall.r - 2);
    // The spot behind the wall is counted as well; it is hidden by depth, not left out of the
    // frame.
    EXPECT_EQ(gl.renderer->stats().billboards, 3);
}

} // namespace
} // namespace gs::render
