#pragma once
// The game's window: draws an Application's world every frame and feeds it the window's
// input and its sounds. One frame: the window's events (focus, size, keys of the window
// itself, input for the world), the world's frame, then the world drawn (3D, canvases, the
// immediate-mode GUI, the debug overlay) and presented.
//
// Keys of the window itself: F11 switches fullscreen, F3 the debug overlay (frame rate, the
// frame's time in physics, logic and render, draw calls); Escape (or a gamepad's back or
// start) ends the game on the main menu ("Main_Scene") or when the content has only its
// "Boot" scene. Losing the focus mutes the sound and lets go of held input; the world's
// screen sleep setting switches the system's screen saver. The sound device opens once the
// first frame is presented; what the world plays before is queued (app/window/audio_queue.h).

#include "app/window/frame_timing.h"
#include "app/window/input_bridge.h"
#include "app/window/scene_fade.h"
#include "app/window/ui_metrics.h"
#include "app/window/world_scene.h"
#include "render/draw_list.h"
#include "render/image.h"
#include "render/window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gs::render {
class FontChain;
class LabelCache;
class Renderer;
class Sound;
struct FrameStats;
} // namespace gs::render

namespace gs {

class AdOverlay;
class Application;
class AudioQueue;
class MixerAudio;
struct AdSimulation;
class ModelCache;
class TextureCache;
class UiPainter;

struct GameWindowOptions {
    render::WindowOptions window;
    bool sound = true; // open the mixer (tests and screenshots run silent)
    // Fail unless the window is on a display someone can see (not SDL's offscreen driver).
    bool requireDisplay = false;
    // The UI is laid out for 1280 x 720 and scaled halfway between fitting the width and the
    // height, so it keeps its proportions on wide phones and on square windows alike.
    render::CanvasScaler scaler{1280, 720, 0.5f};
    // Font files of the label chain; empty: the system fonts that cover every language.
    std::vector<std::string> fonts;
    // Above 0, every frame of the world is this many seconds of game time whatever the real
    // time (a recording plays at one fixed step).
    double fixedStep = 0;
    // Fades the scene out to black before each load and the new one in (the played game;
    // tests and screenshots keep every frame as the world draws it).
    bool sceneFade = false;
};

class GameWindow {
public:
    // Null, with `error` naming what failed, when no window or GL renderer can be made (no
    // display). A missing font or sound output is not fatal: texts or sounds are left out
    // and the first Application attached hears why.
    static std::unique_ptr<GameWindow> open(const GameWindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Shows `app` from now on: its screen takes the window's size in canvas units, its
    // sounds go to the mixer. Call before app.start() so the first scene sees the right
    // screen. detach() (or the destructor) hands the app back; it must outlive the attachment.
    void attach(Application& app);
    void detach();

    // One frame of `dt` seconds of real time. With `capture`, the drawn frame is read back
    // into it before it is presented.
    void frame(double dt, render::Image* capture = nullptr);
    // Frames at real time until finished().
    void run();
    // Called every frame once the window's input is in the world, before the world's frame
    // (a recorder keeps that input).
    void setBeforeWorldFrame(std::function<void()> hook) { beforeWorldFrame_ = std::move(hook); }
    // The window was closed, the app asked to quit, or Escape ended the game.
    bool finished() const;

    bool overlayShown() const { return overlay_; }
    void setOverlayShown(bool shown) { overlay_ = shown; }
    // Draws the simulated ads over the game (app/window/ad_overlay.h).
    void showAds(std::shared_ptr<AdSimulation> ads);
    AdOverlay* ads() { return ads_.get(); }
    InputBridge& input() { return input_; }
    render::Window& window() { return *window_; }
    const UiMetrics& metrics() const { return metrics_; }
    const render::FrameStats& stats() const;
    const FrameSplit& timing() const { return timing_.current(); }
    // The mixer backend while an app is attached and sound is on, from the second frame.
    MixerAudio* audio() { return audio_; }
    render::LabelCache* labels() { return labels_.get(); }
    render::Renderer& renderer() { return *renderer_; }
    TextureCache* textures() { return textures_.get(); }

private:
    GameWindow() = default;
    void updateMetrics();
    void openSound();
    void handleWindowKeys(const std::vector<render::InputEvent>& events);
    void draw(render::Image* capture);
    void drawOverlay(render::UiList& ui);
    void paintFade(render::UiList& ui) const;
    void fadeOutFrame(World& world, double dt, render::Image* capture);
    bool escapeEndsGame() const;

    GameWindowOptions options_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::FontChain> fonts_;
    std::unique_ptr<render::LabelCache> labels_;
    std::unique_ptr<render::Sound> sound_;
    bool soundPending_ = false; // sound is wanted and its device not yet opened
    bool framePresented_ = false;
    std::vector<std::string> warnings_; // for the first app attached

    Application* app_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ModelCache> models_;
    BodyTracks bodies_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<AdOverlay> ads_;
    FrameProbe* probe_ = nullptr; // owned by the app's world
    MixerAudio* audio_ = nullptr; // owned by the app's audio system
    AudioQueue* queue_ = nullptr; // the same, until the sound device opens

    InputBridge input_;
    UiMetrics metrics_;
    FrameTiming timing_;
    render::DrawList scene_;
    render::UiList ui_;
    std::vector<render::InputEvent> events_;
    bool overlay_ = false;
    SceneFade fade_;
    bool focused_ = true;
    std::optional<bool> screenSaver_;
    std::function<void()> beforeWorldFrame_;
};

} // namespace gs
