/*
 * Runs the game in a window: it opens the window and renderer, ties them to an Application, and
 * turns input and time into world frames and pictures. open() builds what lasts as long as the
 * window; attach() adds what depends on one application, and detach() takes it away again. run()
 * repeats frame(), which polls input, steps the world or darkens it before a scene load, and then
 * calls draw(). The application must outlive its attachment, because detach() still calls into its
 * world.
 */
#include "app/window/game_window.h"

#include "app/window/ad_overlay.h"
#include "app/window/audio_queue.h"
#include "app/window/mixer_audio.h"
#include "app/window/model_cache.h"
#include "app/window/sound_files.h"
#include "app/window/texture_cache.h"
#include "app/window/ui_painter.h"
#include "app/window/world_scene.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "render/font_chain.h"
#include "render/label_cache.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render/sound.h"
#include "runtime/content.h"

#include <cstdio>
#include <thread>

namespace gs {
namespace {

// Without vsync (or while the window is hidden and presenting does not wait) frames are held
// to this rate rather than spinning the processor.
constexpr double kShortestFrame = 1.0 / 240;
// The first frame has no earlier one to measure, so it is given this time.
constexpr double kFirstFrame = 1.0 / 60;
constexpr int kOverlayFontSize = 14;

std::string fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

} // namespace

// A failure at the display, window or renderer returns null, and the half-built object cleans
// itself up, as detach() does nothing without an application. Missing fonts do not fail the call.
std::unique_ptr<GameWindow> GameWindow::open(const GameWindowOptions& options, std::string& error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->options_ = options;
    if (options.requireDisplay && !render::Window::displayAvailable()) {
        error = "SDL found no display (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    w->window_ = render::Window::open(options.window, error);
    if (!w->window_) return nullptr;
    // The renderer needs the open window, whose dialect it is created for.
    w->renderer_ = render::Renderer::create(w->window_->dialect(), error);
    if (!w->renderer_) return nullptr;

    std::string why;
    w->fonts_ = render::FontChain::open(
        options.fonts.empty() ? render::defaultFontFiles() : options.fonts, why);
    if (w->fonts_)
        w->labels_ = std::make_unique<render::LabelCache>(*w->fonts_, *w->renderer_);
    else
        w->warnings_.push_back("no fonts for texts (" + why + "); texts are not shown");
    // The sound device opens after the first frame is presented (openSound), so start-up does
    // not wait for it.
    w->soundPending_ = options.sound;
    w->updateMetrics();
    return w;
}

GameWindow::~GameWindow() {
    detach();
}

const render::FrameStats& GameWindow::stats() const {
    return renderer_->stats();
}

void GameWindow::attach(Application& app) {
    detach();
    app_ = &app;
    for (const std::string& warning : warnings_)
        app.log().warning(warning);
    warnings_.clear();

    auto probe = std::make_unique<FrameProbe>();
    // The world owns the probe; probe_ only points at it and is cleared in detach().
    probe_ = probe.get();
    app.world().addSystem(std::move(probe));
    // With the fade on, a scene load waits until fadeOutFrame() lets it go ahead.
    app.world().holdSceneLoads(options_.sceneFade);

    Pictures* pictures = nullptr;
    try {
        // A missing service shows up as std::logic_error; pictures then stays null and is passed
        // on as such.
        pictures = &app.pictures();
    } catch (const std::logic_error&) {
        app.log().warning("no picture service: content pictures are drawn in plain colour");
    }
    textures_ =
        std::make_unique<TextureCache>(*renderer_, pictures, app.content().dir(), app.log());
    models_ = std::make_unique<ModelCache>(*renderer_, app.content().dir(), app.log());
    bodies_.clear();
    painter_ = std::make_unique<UiPainter>(*textures_, labels_.get());
    painter_->setSlices(loadSlices(app.content().dir() / "sprites" / "slices.json", app.log()));
    const std::filesystem::path sounds = app.content().dir() / "sounds";
    // A device left open from an earlier attach() is used at once. If it has yet to open, a queue
    // stands in for it, and with sound off no backend is set.
    if (sound_) {
        auto audio = std::make_unique<MixerAudio>(*sound_, sounds, app.log());
        audio_ = audio.get();
        AudioSystem::of(app.world()).setBackend(std::move(audio));
    } else if (soundPending_) {
        // The lambda holds its own copy of the folder, since it is called after attach() has
        // returned.
        auto queue = std::make_unique<AudioQueue>(
            [sounds](std::string_view clip) { return soundFileSeconds(sounds, clip); });
        queue_ = queue.get();
        AudioSystem::of(app.world()).setBackend(std::move(queue));
    }
    input_ = InputBridge{};
    updateMetrics();
}

void GameWindow::detach() {
    if (!app_) return;
    app_->world().holdSceneLoads(false);
    if (audio_ || queue_) {
        // The world owns the backend that audio_ or queue_ points at, so both pointers are cleared
        // as soon as it is replaced.
        AudioSystem::of(app_->world()).setBackend(nullptr);
        audio_ = nullptr;
        queue_ = nullptr;
        if (sound_) sound_->setListenerVolume(1);
    }
    // The painter was built on the texture cache, so it goes first.
    painter_.reset();
    textures_.reset();
    models_.reset();
    probe_ = nullptr;
    app_ = nullptr;
}

void GameWindow::updateMetrics() {
    render::Size px = window_->pixelSize();
    metrics_ = UiMetrics::forWindow(px.width, px.height, options_.scaler);
    if (app_) app_->setScreenSize(metrics_.width, metrics_.height);
}

// True in Main_Scene, or when the content has no scene but Boot. In other scenes Escape is left to
// the game.
bool GameWindow::escapeEndsGame() const {
    if (!app_) return false;
    if (app_->world().sceneName() == "Main_Scene") return true;
    const auto& scenes = app_->content().scenes();
    return scenes.size() == 1 && scenes.front() == "Boot";
}

void GameWindow::handleWindowKeys(const std::vector<render::InputEvent>& events) {
    for (const render::InputEvent& e : events) {
        // Key repeats are skipped, or holding F11 would switch fullscreen back and forth.
        if (e.kind != render::InputKind::KeyDown || e.repeat) continue;
        if (e.name == "F11")
            window_->toggleFullscreen();
        else if (e.name == "F3")
            overlay_ = !overlay_;
    }
}

void GameWindow::frame(double dt, render::Image* capture) {
    // False on the first call and true on the second, once a frame has been presented.
    if (soundPending_ && framePresented_) openSound();
    framePresented_ = true; // every call presents a frame
    events_.clear();
    window_->pollEvents(events_);
    // Follows the poll, so a resize counts for this frame's pointer positions and drawing.
    updateMetrics();
    handleWindowKeys(events_);
    if (!app_) {
        draw(capture);
        return;
    }
    World& world = app_->world();
    Input& in = Input::of(world);

    bool focused = window_->hasFocus();
    if (focused != focused_) {
        focused_ = focused;
        if (sound_) sound_->setFocused(focused);
    }
    // The release of a key let go in another window does not arrive here, so held input is let go
    // now instead of staying down.
    if (window_->focusLostInLastPoll()) input_.releaseAll(in);
    for (const render::InputEvent& e : events_)
        if (!ads_ || !ads_->takes(e, metrics_)) input_.feed(e, metrics_, in);
    input_.applySticks(world);
    if (in.getKeyDown(Key::Escape) && escapeEndsGame()) app_->quit();

    bool screenSaver = app_->sleepTimeout() != SleepTimeout::NeverSleep;
    // The window is told only when the setting changes, not on every frame.
    if (screenSaver_ != screenSaver) {
        window_->setScreenSaverEnabled(screenSaver);
        screenSaver_ = screenSaver;
    }

    if (options_.sceneFade && world.sceneLoadWaiting()) {
        fadeOutFrame(world, dt, capture);
        return;
    }
    // Not reached while a load waits, so a recorder hooked in here sees only frames that step the
    // world.
    if (beforeWorldFrame_) beforeWorldFrame_();
    // The fade keeps to real time even when the world runs at a fixed step: with a step of 0.02
    // and a real frame of 0.01 the world moves on 0.02 and the fade 0.01.
    double realDt = dt;
    if (options_.fixedStep > 0) dt = options_.fixedStep;
    FrameClock::time_point start = FrameClock::now();
    app_->frame(dt);
    FrameClock::time_point worldDone = FrameClock::now();
    if (options_.sceneFade) fade_.update(world.sceneName(), realDt);
    draw(capture);
    // The end is taken after draw(), which includes the buffer swap, so any wait for vsync counts
    // as render time.
    timing_.add(start, *probe_, worldDone, FrameClock::now(), renderer_->stats().drawCalls);
}

// A load waits: the world stands still (input keeps arriving, so held keys and sticks are
// right when it goes on) while the old scene darkens; at black the load goes ahead.
void GameWindow::fadeOutFrame(World& world, double dt, render::Image* capture) {
    if (fade_.closing(dt)) {
        world.loadWaitingScene();
        fade_.loaded();
    }
    draw(capture);
}

void GameWindow::draw(render::Image* capture) {
    render::FrameDesc f;
    f.width = metrics_.pixelWidth;
    f.height = metrics_.pixelHeight;
    ui_.clear();
    if (app_) {
        collectScene(app_->world(), *textures_, models_.get(), bodies_, scene_, f);
        painter_->paint(app_->world(), metrics_, ui_);
        // Later entries lie on top: the fade darkens the game and its ads, while the figures of
        // the overlay stay readable over black.
        if (ads_) ads_->paint(metrics_, *painter_, ui_);
        if (options_.sceneFade) paintFade(ui_);
    } else {
        scene_.clear();
        f.sky = {0, 0, 0, 1};
    }
    if (overlay_) drawOverlay(ui_);
    f.ui = &ui_;
    renderer_->render(f);
    // Read before the swap, after which the back buffer's content is undefined.
    if (capture) *capture = render::readFramebuffer(f.width, f.height);
    window_->swap();
    if (textures_) textures_->sweep();
}

void GameWindow::paintFade(render::UiList& ui) const {
    float cover = fade_.cover();
    if (cover <= 0) return;
    ui.add(
        {{0, 0, static_cast<float>(metrics_.pixelWidth), static_cast<float>(metrics_.pixelHeight)},
         {0, 0, 0, cover},
         {}});
}

void GameWindow::drawOverlay(render::UiList& ui) {
    // The painter exists only while an application is attached, so app_ can be used below without
    // a test.
    if (!painter_) return;
    const FrameSplit& t = timing_.current();
    const render::FrameStats& s = renderer_->stats();
    // 50 fps gives 20.00 ms; before the first figures fps is 0 and must not be divided by.
    double frameMs = t.fps > 0 ? 1000.0 / t.fps : 0;
    std::string lines[] = {
        fixed(t.fps, 1) + " fps, " + fixed(frameMs, 2) + " ms a frame",
        "physics " + fixed(t.physicsMs, 2) + " ms, logic " + fixed(t.logicMs, 2) + " ms, render " +
            fixed(t.renderMs, 2) + " ms",
        std::to_string(s.drawCalls) + " draw calls (" + std::to_string(s.items) + " items, " +
            std::to_string(s.uiRects) + " UI rectangles)",
        "scene " + app_->world().sceneName() +
            ", controls: " + std::string(toString(input_.lastDevice())),
    };
    // The text grows with the window but does not shrink below 14 pixels: scale 1.5 gives 21,
    // scale 0.5 stays at 14.
    float size = static_cast<float>(kOverlayFontSize) * std::max(1.0f, metrics_.scale());
    float lineHeight = size * 1.4f;
    float height = lineHeight * static_cast<float>(std::size(lines)) + size * 0.5f;
    ui.add({{0, 0, size * 28, height}, {0, 0, 0, 0.6f}, {}});
    float y = size * 0.25f;
    for (const std::string& line : lines) {
        painter_->label(line, size, {255, 255, 255, 255}, size * 0.5f, y, ui);
        y += lineHeight;
    }
}

void GameWindow::showAds(std::shared_ptr<AdSimulation> ads) {
    // A null simulation removes the overlay, and all events then go to the game.
    ads_ = ads ? std::make_unique<AdOverlay>(std::move(ads)) : nullptr;
}

bool GameWindow::finished() const {
    return window_->closeRequested() || (app_ && app_->quitRequested());
}

void GameWindow::run() {
    double dt = kFirstFrame;
    FrameClock::time_point last = FrameClock::now();
    while (!finished()) {
        frame(dt);
        FrameClock::time_point now = FrameClock::now();
        double took = std::chrono::duration<double>(now - last).count();
        // A frame done in 1 ms sleeps about 3.17 ms to fill the 4.17 ms of 1/240 s.
        if (took < kShortestFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kShortestFrame - took));
            now = FrameClock::now();
        }
        // Measured after the sleep and from the last reading, so game time keeps up with real
        // time.
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }
}

} // namespace gs
