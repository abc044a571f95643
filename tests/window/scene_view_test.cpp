// The world as the renderer gets it, without a GL context: draw items, camera, light, UI
// rectangles and textures, built against a recording texture store.

#include "app/window/texture_cache.h"
#include "app/window/ui_painter.h"
#include "app/window/world_scene.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/gui.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "window_support.h"

#include <gtest/gtest.h>
#include <map>

namespace gs {
namespace {

// Keeps a copy of each uploaded image under its id until it is destroyed, so tests can check
// pixels, repeated uploads and freed textures without a graphics context.
class RecordingStore final : public render::TextureStore {
public:
    render::TextureId createTexture(const render::Image& image) override {
        // Ids start at 1 and are not reused. A new upload therefore always differs from an old
        // one, which the test of changed pictures relies on.
        render::TextureId id{next_++};
        live[id.value] = image;
        return id;
    }
    bool updateTexture(render::TextureId id, int, int, const render::Image&) override {
        // The new pixels are not recorded; the answer only says whether the texture still exists.
        return live.contains(id.value);
    }
    void destroyTexture(render::TextureId id) override { live.erase(id.value); }
    std::map<std::uint32_t, render::Image> live;

private:
    std::uint32_t next_ = 1;
};

// A world, its texture cache and one draw list and frame that successive collects write into. The
// cache refers to the store, so the store is declared first and outlives it.
struct SceneView : ::testing::Test {
    testing::FixtureApp t{{}};
    RecordingStore store;
    TextureCache textures{store, &t.app->pictures(), testing::fixtureContent(), t.app->log()};
    render::DrawList items;
    render::FrameDesc frame;

    World& world() { return t.world(); }
    // The form of collectScene without models or body tracks: these tests draw plain shapes.
    SceneSummary collect() { return collectScene(world(), textures, items, frame); }
};

TEST_F(SceneView, ShapesTakeTheWorldPoseScaleAndSizeOfTheirObjects) {
    GameObject& parent = world().createObject("Parent");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = world().createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1}); // one unit ahead of the parent: +X in the world
    auto& mesh = child.addComponent<MeshRenderer>();
    mesh.shape = "sphere";
    mesh.size = {1, 3, 1};
    mesh.color = {0.5f, 0.25f, 1, 1};
    mesh.material = "gold";

    collect();
    ASSERT_EQ(items.items.size(), 1u);
    const render::DrawItem& item = items.items[0];
    EXPECT_EQ(item.shape, render::Shape::Sphere);
    EXPECT_EQ(item.colour, (render::Rgba{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(item.texture);
    // A shape's centre is its local origin, so this point shows the pose alone, free of the
    // renderer's size.
    Vec3 centre = transformPoint(item.world, {0, 0, 0});
    EXPECT_NEAR(centre.x, 3, 1e-4); // 1 + 2 * 1 along the turned parent's forward
    EXPECT_NEAR(centre.y, 2, 1e-4);
    EXPECT_NEAR(centre.z, 3, 1e-4);
    Vec3 top = transformPoint(item.world, {0, 0.5f, 0});
    EXPECT_NEAR(top.y - centre.y, 3, 1e-4) << "half of size 3 times scale 2";
    // Half a unit times size 1 times scale 2 is one unit. The parent's quarter turn sends it along
    // -Z, which would come out as +1 if the turn went the other way.
    Vec3 side = transformPoint(item.world, {0.5f, 0, 0});
    EXPECT_NEAR(side.z - centre.z, -1, 1e-4) << "the object's right is the world's -Z";
}

TEST_F(SceneView, InactiveObjectsAndSwitchedOffRenderersAreLeftOut) {
    // Nothing is set on this renderer, so its defaults are enough to be drawn.
    world().createObject("Shown").addComponent<MeshRenderer>();
    GameObject& off = world().createObject("Off");
    off.addComponent<MeshRenderer>().setEnabled(false);
    GameObject& parent = world().createObject("Parent");
    world().createObject("Under an inactive parent", &parent).addComponent<MeshRenderer>();
    // The child's own renderer and object stay switched on; being under an inactive parent is what
    // hides it.
    parent.setActive(false);
    collect();
    EXPECT_EQ(items.items.size(), 1u);
}

TEST_F(SceneView, TheMainCameraWinsThenTheFirstActiveCameraThenOnlyTheSky) {
    // Collected while the world has no camera, so the null scene below comes from that and not
    // from an empty draw list.
    SceneSummary none = collect();
    EXPECT_FALSE(none.hasCamera);
    EXPECT_EQ(frame.scene, nullptr) << "no camera, nothing of the world";

    // Created before the tagged camera, so the tag and not the order of creation has to decide.
    GameObject& first = world().createObject("First");
    first.transform().setLocalPosition({1, 0, 0});
    first.addComponent<Camera>().backgroundColor = {1, 0, 0, 1};
    GameObject& main = world().createObject("Main");
    main.setTag("MainCamera");
    main.transform().setLocalPosition({2, 0, 0});
    auto& mainCamera = main.addComponent<Camera>();
    mainCamera.backgroundColor = {0, 1, 0, 1};
    mainCamera.fieldOfView = 40;

    EXPECT_TRUE(collect().hasCamera);
    EXPECT_EQ(frame.scene, &items);
    EXPECT_FLOAT_EQ(frame.camera.position.x, 2);
    EXPECT_FLOAT_EQ(frame.camera.fovYDegrees, 40);
    EXPECT_EQ(frame.sky, (render::Rgba{0, 1, 0, 1}));

    // The object keeps its tag and stays active; switching off the component is enough to pass the
    // view to the other camera. Position and sky must both change, since the frame still holds the
    // main camera's values from the last collect.
    mainCamera.setEnabled(false);
    collect();
    EXPECT_FLOAT_EQ(frame.camera.position.x, 1);
    EXPECT_EQ(frame.sky, (render::Rgba{1, 0, 0, 1}));
}

TEST_F(SceneView, TheFirstActiveLightShinesAlongItsForwardAxis) {
    EXPECT_FALSE(collect().hasLight);
    GameObject& off = world().createObject("Off");
    // First in order but switched off, so it must be passed over and not end the search.
    off.addComponent<Light>().setEnabled(false);
    GameObject& sun = world().createObject("Sun");
    // A pitch of 90 degrees turns the forward axis from +Z to -Y, hence the direction's y of -1
    // below.
    sun.transform().setLocalEulerAngles({90, 0, 0}); // pitched straight down
    auto& light = sun.addComponent<Light>();
    light.color = {1, 0.5f, 0, 1};
    light.intensity = 0.7f;
    // A later light with its own intensity: had it won or been added in, the 0.7 below would not
    // hold.
    world().createObject("Second").addComponent<Light>().intensity = 0.1f;
    EXPECT_TRUE(collect().hasLight);
    EXPECT_NEAR(frame.light.direction.y, -1, 1e-5);
    EXPECT_EQ(frame.light.colour, (render::Rgba{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.7f);
}

TEST_F(SceneView, ContentPicturesUploadOnceAndMissingOnesWarnOnce) {
    render::TextureId gold = textures.material("gold");
    EXPECT_TRUE(gold);
    EXPECT_EQ(textures.material("gold"), gold);
    EXPECT_EQ(textures.material("gold.png"), textures.material("gold.png"));
    ASSERT_TRUE(store.live.contains(gold.value));
    EXPECT_EQ(store.live[gold.value].width, 4);
    EXPECT_EQ(store.live[gold.value].at(0, 0), (render::Pixel{255, 200, 0, 255}));
    EXPECT_FALSE(textures.material(""));

    for (const char* bad : {"nothing-here", "../sprites/checker", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        // Cleared for each name, so the count of 1 covers just the two requests that follow.
        t.log->clear();
        EXPECT_FALSE(textures.material(bad));
        EXPECT_FALSE(textures.material(bad));
        EXPECT_EQ(t.log->lines().size(), 1u) << "warned once";
    }
    // Earlier requests have already uploaded pictures, so the test counts from here: two requests
    // for one sprite must add a single upload.
    int before = textures.uploads();
    EXPECT_TRUE(textures.sprite(SpriteRef{"checker", nullptr}));
    EXPECT_TRUE(textures.sprite(SpriteRef{"checker", nullptr}));
    EXPECT_EQ(textures.uploads(), before + 1);
    EXPECT_FALSE(textures.sprite(SpriteRef{}));
}

TEST_F(SceneView, RunTimePicturesFollowTheirPixelsAndGoWithThem) {
    auto texture = std::make_shared<Texture>();
    texture->width = 4;
    texture->height = 2;
    // Four columns, two rows and four bytes a pixel.
    texture->pixels.assign(4 * 2 * 4, 255);
    // The right half of the lower row, as sprites measure: from the bottom left.
    auto sprite = std::make_shared<Sprite>(Sprite{texture, {2, 0, 2, 1}, {}, 100});
    // The sprite's rectangle starts at x 2 and is 2 wide in a texture 4 wide, giving u from 2/4 to
    // 4/4. Its y runs from 0 to 1 of 2 rows counted from the bottom, which flips to v from 1 - 1/2
    // = 0.5 to 1 - 0 = 1.
    SpriteRef ref{"download", sprite};
    auto region = textures.sprite(ref);
    ASSERT_TRUE(region);
    EXPECT_FLOAT_EQ(region->u0, 0.5f);
    EXPECT_FLOAT_EQ(region->u1, 1);
    EXPECT_FLOAT_EQ(region->v0, 0.5f) << "texture rows run from the top";
    EXPECT_FLOAT_EQ(region->v1, 1);
    EXPECT_EQ(textures.sprite(ref)->texture, region->texture);

    // New pixels (a download finished into the same texture) are uploaded again.
    texture->width = 8;
    // The Texture object stays the same and its contents change, so its address alone cannot tell
    // the cache that the upload is stale.
    texture->pixels.assign(8 * 2 * 4, 0);
    auto again = textures.sprite(ref);
    ASSERT_TRUE(again);
    EXPECT_NE(again->texture, region->texture);
    EXPECT_FALSE(store.live.contains(region->texture.value)) << "the old upload is freed";

    // The sprite is held by ref and by the local pointer, and the sprite in turn holds the
    // texture. These owners must let go before the sweep, or the picture would still be in use and
    // its upload would have to stay.
    ref.picture.reset();
    sprite.reset();
    texture.reset();
    textures.sweep();
    EXPECT_FALSE(store.live.contains(again->texture.value));
}

// Adds a painter and a window of 640 by 360 pixels showing a screen of 1280 by 720 units, so one
// unit is half a pixel in the sums below.
struct UiView : SceneView {
    UiPainter painter{textures, nullptr};
    UiMetrics metrics = UiMetrics::forWindow(640, 360, {1280, 720, 0.5f});
    render::UiList ui;

    // Anchor and pivot at zero place the rectangle from the parent's lower left corner, so the
    // numbers in the tests read as plain screen units when the parent is a canvas.
    GameObject& element(const char* name, GameObject& parent, Rect placed, Color colour) {
        GameObject& o = world().createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {placed.x, placed.y};
        rt.sizeDelta = {placed.width, placed.height};
        o.addComponent<Image>().color = colour;
        return o;
    }
    // Starts from an empty list and returns a copy, so each call stands for one painted frame.
    std::vector<render::UiRect> paint() {
        ui.clear();
        painter.paint(world(), metrics, ui);
        return ui.rects;
    }
};

TEST_F(UiView, ScreenUnitsBecomeWindowPixelsFromTheTopLeft) {
    EXPECT_EQ(metrics.width, 1280);
    EXPECT_EQ(metrics.height, 720);
    // Screen units count from the bottom. The top edge is at 50 + 100 = 150, which is 720 - 150 =
    // 570 units from the top, or 285 pixels.
    render::PixelRect r = metrics.toPixels({100, 50, 200, 100});
    EXPECT_EQ(r, (render::PixelRect{50, 285, 100, 50}));
    // The same numbers as GUI units already count from the top, so y is simply halved to 25.
    EXPECT_EQ(metrics.guiToPixels({100, 50, 200, 100}), (render::PixelRect{50, 25, 100, 50}));
    // The way back for that corner: 285 pixels are 570 units from the top, so y is 720 - 570 =
    // 150.
    Vec2 p = metrics.toScreen(50, 285);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 150);
    // Odd sizes: the screen is whole units and still covers every pixel.
    UiMetrics odd = UiMetrics::forWindow(1001, 333, {1280, 720, 0.5f});
    render::PixelRect all =
        odd.toPixels({0, 0, static_cast<float>(odd.width), static_cast<float>(odd.height)});
    EXPECT_FLOAT_EQ(all.x, 0);
    EXPECT_FLOAT_EQ(all.y, 0);
    EXPECT_FLOAT_EQ(all.w, 1001);
    EXPECT_FLOAT_EQ(all.h, 333);
}

TEST_F(UiView, CanvasesDrawInSortingOrderThenHierarchyOrderAndOnlyWhileOn) {
    GameObject& high = world().createObject("High");
    // Created first but given the higher order, so drawing by creation alone would put it at the
    // bottom.
    high.addComponent<Canvas>().sortingOrder = 2;
    element("On top", high, {0, 0, 10, 10}, {1, 0, 0, 1});
    GameObject& low = world().createObject("Low");
    low.addComponent<Canvas>();
    GameObject& first = element("First", low, {0, 0, 10, 10}, {0, 1, 0, 1});
    // Created before "Second" and nested in "First", it must be painted between the two: a parent,
    // then its children, then the next sibling.
    element("Child of first", first, {0, 0, 10, 10}, {0, 0, 1, 1});
    element("Second", low, {0, 0, 10, 10}, {1, 1, 1, 1});
    GameObject& off = world().createObject("Off");
    off.addComponent<Canvas>().setEnabled(false);
    element("On a switched-off canvas", off, {0, 0, 10, 10}, {0, 0, 0, 1});

    auto rects = paint();
    // Five elements exist, and the one on the switched-off canvas is missing.
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0].colour, (render::Rgba{0, 1, 0, 1}));
    EXPECT_EQ(rects[1].colour, (render::Rgba{0, 0, 1, 1})) << "children over their parent";
    EXPECT_EQ(rects[2].colour, (render::Rgba{1, 1, 1, 1}));
    EXPECT_EQ(rects[3].colour, (render::Rgba{1, 0, 0, 1})) << "the higher sorting order last";
}

TEST_F(UiView, ImagesShowTheirFillAndButtonsTheirState) {
    GameObject& canvas = world().createObject("Canvas");
    canvas.addComponent<Canvas>();
    Image* bar = element("Bar", canvas, {0, 0, 400, 40}, {1, 0, 0, 1}).getComponent<Image>();
    ASSERT_NE(bar, nullptr);
    bar->sprite = SpriteRef{"checker", nullptr};
    bar->setFillAmount(0.25f);
    element("Empty", canvas, {0, 100, 400, 40}, {1, 0, 0, 1})
        .getComponent<Image>()
        ->setFillAmount(0);
    GameObject& locked = element("Locked", canvas, {0, 200, 100, 100}, {1, 1, 1, 1});
    locked.addComponent<Button>().interactable = false;
    GameObject& play = element("Play", canvas, {200, 200, 100, 100}, {1, 1, 1, 1});
    play.addComponent<Button>();

    auto rects = paint();
    // The indexes below depend on this: the bar is 0, the locked button 1 and the play button 2,
    // as the empty bar takes no place in the list.
    ASSERT_EQ(rects.size(), 3u) << "an empty fill shows nothing";
    EXPECT_FLOAT_EQ(rects[0].rect.w, 50) << "a quarter of 400 units at half a pixel each";
    EXPECT_TRUE(rects[0].texture);
    EXPECT_FLOAT_EQ(rects[0].u1, 0.25f) << "the picture is cut, not squeezed";
    EXPECT_FLOAT_EQ(rects[1].colour.a, 0.5f) << "a button that cannot be pressed is faded";
    EXPECT_EQ(rects[2].colour, (render::Rgba{1, 1, 1, 1}));

    // The pointer is given in screen units, and (250, 250) lies inside the play button, which
    // spans 200 to 300 both ways.
    Input::of(world()).pressPointer({250, 250});
    rects = paint();
    EXPECT_LT(rects[2].colour.r, 0.9f) << "pressed while the pointer holds it";
    // Pressing darkens the colour and leaves the alpha alone, which keeps it apart from the fading
    // of a locked button.
    EXPECT_FLOAT_EQ(rects[2].colour.a, 1);
    // The pointer is moved but not released, so the button must look at where the pointer is now
    // and not just where the press began.
    Input::of(world()).movePointer({50, 50});
    rects = paint();
    EXPECT_EQ(rects[2].colour, (render::Rgba{1, 1, 1, 1})) << "the pointer slid off";
}

TEST_F(UiView, GuiCallsAreDrawnOverTheCanvasesInGuiUnits) {
    GameObject& canvas = world().createObject("Canvas");
    // A high sorting order, to show that it does not lift a canvas above the GUI calls.
    canvas.addComponent<Canvas>().sortingOrder = 100;
    element("Panel", canvas, {0, 0, 10, 10}, {1, 0, 0, 1});
    Gui& gui = Gui::of(world());
    gui.drawTexture({100, 50, 200, 100}, SpriteRef{"checker", nullptr});
    // Asked for last but dropped, so the checker stays the final rectangle at index 1.
    gui.drawTexture({0, 0, 10, 10}, SpriteRef{"no-such-picture", nullptr});
    auto rects = paint();
    ASSERT_EQ(rects.size(), 2u) << "a texture that cannot be found is not drawn";
    EXPECT_EQ(rects[1].rect, (render::PixelRect{50, 25, 100, 50}));
    EXPECT_TRUE(rects[1].texture);
}

} // namespace
} // namespace gs
