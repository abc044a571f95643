// The game window on the fixture scene: what it draws, how its UI follows the window's size,
// and how SDL events reach the world.

#include "platform/audio.h"
#include "platform/button.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "render/renderer.h"
#include "window_support.h"

#include <SDL.h>
#include <cmath>
#include <string_view>

namespace gs {
namespace {

using render::Pixel;
using testing::near;

constexpr int kW = 640, kH = 360; // half the reference resolution: half a pixel per unit
constexpr double kFrame = 1.0 / 60;
const Pixel kSky{51, 102, 204, 255};

// Draws the checker sprite and a label from the immediate-mode GUI pass.
struct GuiProbe : Behaviour {
    void OnGUI() {
        Gui& gui = Gui::of(world());
        gui.drawTexture({700, 40, 80, 80}, SpriteRef{"checker", nullptr});
        gui.label({700, 130, 200, 40}, "GUI");
    }
};

// What the world's input showed during each update.
struct InputLog : Behaviour {
    struct Seen {
        bool pointerDown, pointerHeld, pointerUp;
        Vec2 pointer;
        bool jumpDown, fire, spaceDown, upKey, rightKey, escapeDown;
    };
    std::vector<Seen> seen;
    void Update() {
        const Input& in = Input::of(world());
        seen.push_back({in.pointerDown(), in.pointerHeld(), in.pointerUp(), in.pointerPosition(),
                        in.getButtonDown("Jump"), in.getButton("Fire1"), in.getKeyDown(Key::Space),
                        in.getKey(Key::Up), in.getKey(Key::Right), in.getKeyDown(Key::Escape)});
    }
    const Seen& last() const { return seen.back(); }
};

void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

// Moves the display's own pointer there first: the window also hears the real pointer, and a
// motion of it arriving between the test's events would move the world's pointer away. The
// warp's own motion is taken in by a frame before the test goes on.
void pointTo(GameWindow& w, int x, int y) {
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(w.window().id()), x, y);
    w.frame(kFrame);
}

void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

void padButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 7;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    push(e);
}

void windowEvent(GameWindow& w, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = w.window().id();
    e.window.event = static_cast<Uint8>(what);
    push(e);
}

// Pixels of `shot` inside the box that are nearly white: ink of white text.
int whiteInk(const render::Image& shot, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel p = shot.at(x, y);
            ink += p.r > 200 && p.g > 200 && p.b > 200;
        }
    return ink;
}

class GameWindowGl : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = testing::openTestWindow(kW, kH, error);
        if (!window_) GTEST_SKIP() << "no display to open a GL window on: " << error;
        app_ = std::make_unique<testing::FixtureApp>();
        shown_ = std::make_unique<testing::Shown>(*window_, *app_->app);
        app_->app->start();
        log_ = &app_->world().createObject("Input Log").addComponent<InputLog>();
        // Let the window's own start-up events (shown, focus) pass.
        window_->frame(kFrame);
    }
    void TearDown() override {
        shown_.reset();
        app_.reset();
        window_.reset();
    }
    World& world() { return app_->world(); }
    render::Image shot() {
        render::Image image;
        window_->frame(kFrame, &image);
        return image;
    }

    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<testing::FixtureApp> app_;
    std::unique_ptr<testing::Shown> shown_;
    InputLog* log_ = nullptr;
};

TEST_F(GameWindowGl, FixtureSceneShowsUiOnTopTheBoxesWhereTheCameraLooksAndTheSkyElsewhere) {
    world().createObject("Gui Probe").addComponent<GuiProbe>();
    render::Image image = shot();
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    EXPECT_EQ(app_->app->screenWidth(), 1280);
    EXPECT_EQ(app_->app->screenHeight(), 720);

    struct Spot {
        const char* what;
        int x, y;
        Pixel want;
    };
    // Faces turned to the camera: ambient 0.25 plus 0.6 of the light.
    const Spot spots[] = {
        {"red box where the camera looks, round the banner", 320, 150, {217, 0, 0, 255}},
        {"banner over the red box", 295, 180, {255, 0, 255, 255}},
        {"a higher sorting order draws over a later canvas", 320, 180, {0, 255, 255, 255}},
        {"green box stretched by its parent's scale", 458, 125, {0, 217, 0, 255}},
        {"gold box: white tinted by its material texture", 182, 180, {217, 170, 0, 255}},
        {"an inactive object is not drawn", 320, 284, kSky},
        {"a switched-off renderer is not drawn", 182, 284, kSky},
        {"the main camera's sky, not the other camera's", 320, 60, kSky},
        {"badge in the top-right corner", 580, 35, {255, 255, 0, 255}},
        {"health bar, filled half", 60, 20, {255, 0, 0, 255}},
        {"health bar, the empty half", 160, 20, kSky},
        {"a switched-off image is not drawn", 35, 65, kSky},
        {"sprite, top-left quarter", 20, 110, {255, 0, 0, 255}},
        {"sprite, top-right quarter", 40, 110, {0, 255, 0, 255}},
        {"sprite, bottom-left quarter", 20, 130, {0, 0, 255, 255}},
        {"sprite, bottom-right quarter", 40, 130, {255, 255, 255, 255}},
        {"button image", 25, 295, {26, 128, 51, 255}},
        {"stick image", 525, 335, {128, 128, 128, 255}},
        {"stick knob at the centre, half see-through", 570, 290, {204, 204, 204, 255}},
        {"GUI texture, top-left quarter", 360, 30, {255, 0, 0, 255}},
        {"GUI texture, bottom-right quarter", 380, 50, {255, 255, 255, 255}},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(near(image.at(s.x, s.y), s.want)) << s.what << " at " << s.x << ", " << s.y;

    EXPECT_GT(whiteInk(image, 20, 290, 140, 340), 40) << "the button's label";
    EXPECT_GT(whiteInk(image, 495, 135, 636, 226), 300) << "the six language lines";
    EXPECT_GT(whiteInk(image, 350, 65, 420, 90), 10) << "the GUI label";
    EXPECT_EQ(window_->stats().items, 3) << "inactive and switched-off renderers are left out";
}

TEST_F(GameWindowGl, ResizingKeepsTheCanvasAnchoredAndScaled) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "offscreen")
        GTEST_SKIP() << "SDL's offscreen video driver cannot resize its surface";
    // The badge: 200 x 100 units, 20 units in from the top-right corner.
    for (render::Size size : {render::Size{kW, kH}, render::Size{960, 360}, {480, 480}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        window_->window().setSize(size);
        window_->frame(kFrame);
        render::Image image = shot();
        ASSERT_EQ(image.width, size.width);
        ASSERT_EQ(image.height, size.height);
        // Halfway (in logarithms) between fitting the width and fitting the height.
        double s = std::sqrt(size.width / 1280.0 * size.height / 720.0);
        EXPECT_NEAR(app_->app->screenWidth(), size.width / s, 1);
        EXPECT_NEAR(app_->app->screenHeight(), size.height / s, 1);
        int right = static_cast<int>(size.width - 20 * s), top = static_cast<int>(20 * s);
        int left = static_cast<int>(size.width - 220 * s), bottom = static_cast<int>(120 * s);
        EXPECT_TRUE(near(image.at(right - 3, top + 3), {255, 255, 0, 255}));
        EXPECT_TRUE(near(image.at(left + 3, bottom - 3), {255, 255, 0, 255}));
        EXPECT_TRUE(near(image.at(right + 3, top + 3), kSky)) << "right of the badge";
        EXPECT_TRUE(near(image.at(left - 3, top + 3), kSky)) << "left of the badge";
        EXPECT_TRUE(near(image.at(right - 3, bottom + 3), kSky)) << "below the badge";
    }
}

TEST_F(GameWindowGl, AClickOnAButtonRunsItsClickWithThePointerInScreenUnits) {
    auto* play = world().findByPath("Canvas/Play")->getComponent<Button>();
    ASSERT_NE(play, nullptr);
    int clicks = 0;
    play->addListener([&] { ++clicks; });

    // (80, 315) window pixels: the world's screen is 1280 x 720 units from the bottom left.
    pointTo(*window_, 80, 315);
    mouse(SDL_MOUSEBUTTONDOWN, 80, 315);
    render::Image held = shot();
    ASSERT_FALSE(log_->seen.empty());
    EXPECT_TRUE(log_->last().pointerDown);
    EXPECT_TRUE(log_->last().pointerHeld);
    EXPECT_FLOAT_EQ(log_->last().pointer.x, 160);
    EXPECT_FLOAT_EQ(log_->last().pointer.y, 90);
    EXPECT_TRUE(near(held.at(25, 295), {20, 100, 40, 255})) << "pressed look while held";
    EXPECT_EQ(clicks, 0);

    window_->frame(kFrame);
    EXPECT_FALSE(log_->last().pointerDown) << "an edge lasts one frame";
    EXPECT_TRUE(log_->last().pointerHeld);

    pointTo(*window_, 82, 318);
    mouse(SDL_MOUSEBUTTONUP, 82, 318);
    render::Image released = shot();
    EXPECT_TRUE(log_->last().pointerUp);
    EXPECT_FALSE(log_->last().pointerHeld);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(AudioSystem::of(world()).playCount("click", "Clicker"), 1)
        << "the call bound in the scene ran too";
    EXPECT_TRUE(near(released.at(25, 295), {26, 128, 51, 255}));
    EXPECT_EQ(window_->input().lastDevice(), PromptDevice::KeyboardMouse);

    // Pressing on the button and letting go elsewhere is no click.
    pointTo(*window_, 80, 315);
    mouse(SDL_MOUSEBUTTONDOWN, 80, 315);
    window_->frame(kFrame);
    pointTo(*window_, 320, 100);
    mouse(SDL_MOUSEBUTTONUP, 320, 100);
    window_->frame(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameWindowGl, KeysAndGamepadReachTheWorldsButtonsKeysAndSticks) {
    key(SDL_KEYDOWN, SDLK_SPACE);
    window_->frame(kFrame);
    EXPECT_TRUE(log_->last().spaceDown);
    EXPECT_TRUE(log_->last().jumpDown) << "Space presses Jump";
    key(SDL_KEYUP, SDLK_SPACE);
    window_->frame(kFrame);

    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    window_->frame(kFrame);
    EXPECT_TRUE(log_->last().jumpDown) << "south button";
    EXPECT_TRUE(log_->last().fire) << "west button";
    EXPECT_EQ(window_->input().lastDevice(), PromptDevice::Gamepad);
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
    window_->frame(kFrame);
    EXPECT_FALSE(log_->last().fire);

    // The left stick up and right: the on-screen stick follows, and the arrow keys are held.
    auto* stick = world().findWithTag("JoyStick1")->getComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    window_->frame(kFrame);
    EXPECT_NEAR(stick->direction().x, std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(stick->direction().y, std::sqrt(0.5f), 1e-3);
    EXPECT_TRUE(log_->last().upKey);
    EXPECT_TRUE(log_->last().rightKey);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    window_->frame(kFrame);
    EXPECT_NEAR(stick->direction().x, 0, 1e-6);
    EXPECT_NEAR(stick->direction().y, 0, 1e-6);
    EXPECT_FALSE(log_->last().upKey);
    EXPECT_TRUE(log_->last().fire) << "right trigger";

    // The d-pad holds an arrow key of its own; the keyboard's release does not end it.
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
    key(SDL_KEYDOWN, SDLK_UP);
    window_->frame(kFrame);
    key(SDL_KEYUP, SDLK_UP);
    window_->frame(kFrame);
    EXPECT_TRUE(log_->last().upKey);
    padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
    window_->frame(kFrame);
    EXPECT_FALSE(log_->last().upKey);
}

TEST_F(GameWindowGl, WindowKeysFocusAndScreenSleep) {
    // F3 shows the overlay: a dark panel in the top-left corner, over the sky.
    EXPECT_TRUE(near(shot().at(300, 20), kSky));
    key(SDL_KEYDOWN, SDLK_F3);
    render::Image withOverlay = shot();
    EXPECT_TRUE(window_->overlayShown());
    Pixel dimmed = withOverlay.at(300, 20);
    EXPECT_LT(dimmed.b, 120) << "the overlay's panel";
    key(SDL_KEYUP, SDLK_F3);
    key(SDL_KEYDOWN, SDLK_F3);
    window_->frame(kFrame);
    EXPECT_FALSE(window_->overlayShown());

    // Losing the focus lets go of held keys: their releases would go to another window.
    key(SDL_KEYDOWN, SDLK_UP);
    window_->frame(kFrame);
    EXPECT_TRUE(log_->last().upKey);
    windowEvent(*window_, SDL_WINDOWEVENT_FOCUS_LOST);
    window_->frame(kFrame);
    EXPECT_FALSE(log_->last().upKey);
    windowEvent(*window_, SDL_WINDOWEVENT_FOCUS_GAINED);

    // The world's screen sleep setting drives the system's screen saver.
    app_->app->setSleepTimeout(SleepTimeout::NeverSleep);
    window_->frame(kFrame);
    EXPECT_FALSE(window_->window().screenSaverEnabled());
    app_->app->setSleepTimeout(SleepTimeout::SystemSetting);
    window_->frame(kFrame);
    EXPECT_TRUE(window_->window().screenSaverEnabled());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window_->finished());
    window_->frame(kFrame);
    EXPECT_TRUE(window_->finished()) << "closing the window ends the game";
}

TEST_F(GameWindowGl, EscapeEndsTheGameOnlyOnTheMainMenu) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    window_->frame(kFrame);
    EXPECT_TRUE(log_->last().escapeDown) << "the game sees Escape as a key too";
    EXPECT_FALSE(app_->app->quitRequested()) << "not on " << world().sceneName();
    EXPECT_FALSE(window_->finished());
    key(SDL_KEYUP, SDLK_ESCAPE);

    world().loadScene("Main_Scene");
    window_->frame(kFrame);
    ASSERT_EQ(world().sceneName(), "Main_Scene");
    // A gamepad's back button counts as Escape.
    padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    window_->frame(kFrame);
    EXPECT_TRUE(app_->app->quitRequested());
    EXPECT_TRUE(window_->finished());
}

// The played game fades a scene out before its load: the world stands still meanwhile, so
// the frames it runs are those of a run without the fade, and the load comes at black.
TEST(GameWindowFade, ALoadWaitsUnderADarkeningCoverWhileTheWorldStandsStill) {
    std::string error;
    auto window = testing::openTestWindow(kW, kH, error, true);
    if (!window) GTEST_SKIP() << "no display to open a GL window on: " << error;
    testing::FixtureApp app;
    testing::Shown shown(*window, *app.app);
    app.app->start();
    World& world = app.world();
    const std::string first = world.sceneName();
    for (int i = 0; i < 30; ++i) // past the first scene's fade-in
        window->frame(kFrame);
    render::Image image;
    window->frame(kFrame, &image);
    const render::Pixel before = image.at(kW / 2, kH / 2);
    ASSERT_FALSE(near(before, {0, 0, 0, 255}, 8)) << "the scene shows";

    world.loadScene("Main_Scene");
    window->frame(kFrame); // the frame that asks for the load runs whole
    long frames = world.time().frameCount();
    int waited = 0;
    while (world.sceneName() == first && waited < 60) {
        window->frame(kFrame, &image);
        ++waited;
        if (world.sceneName() == first) {
            EXPECT_EQ(world.time().frameCount(), frames);
        }
    }
    EXPECT_EQ(world.sceneName(), "Main_Scene");
    EXPECT_NEAR(waited, SceneFade::kOutSeconds / kFrame, 1.5) << "frames of fade-out";
    EXPECT_TRUE(near(image.at(kW / 2, kH / 2), {0, 0, 0, 255}, 2)) << "the load comes at black";
    window->frame(kFrame);
    EXPECT_EQ(world.time().frameCount(), frames + 1) << "then the world goes on";
}

TEST_F(GameWindowGl, TheGameQuittingEndsTheLoop) {
    EXPECT_FALSE(window_->finished());
    app_->app->quit();
    EXPECT_TRUE(window_->finished());
    window_->run(); // returns at once
}

} // namespace
} // namespace gs
