// The window's main-thread CPU per frame for the busiest shipped level, in a small hidden
// window, timed by the thread's CPU clock: the whole frame, and its parts — the world's frame
// (logic and physics), the scene pass, the UI pass and GL submission. The two passes are set
// against plain loops that make the same draw items from lists held by hand, so the ratios
// show what finding the items costs on top of the work.

#include "app/window/game_window.h"

#include "app/window/texture_cache.h"
#include "app/window/ui_painter.h"
#include "app/window/world_scene.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/world.h"
#include "render/label_cache.h"
#include "render/renderer.h"
#include "render/window.h"
#include "support/hidden_window.h"
#include "support/ratio.h"
#include "support/shipped_level.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace gs::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct WindowedLevel {
    std::unique_ptr<GameWindow> window;
    ShippedLevel level;

    bool open(benchmark::State& state) {
        std::string error;
        window = GameWindow::open(hiddenWindow(), error);
        if (!window) {
            state.SkipWithError(("no display to draw on: " + error).c_str());
            return false;
        }
        level = ShippedLevel::open(busiestLevel(), 1,
                                   [this](Application& app) { window->attach(app); });
        for (int i = 0; i < 30; ++i)
            window->frame(kFrame);
        return true;
    }
    ~WindowedLevel() {
        if (window) window->detach();
    }
    World& world() { return level.app->world(); }
};

// Runs `body` once per iteration, timing each by the thread's CPU clock.
template <class Body>
void timed(benchmark::State& state, Body&& body) {
    for (auto _ : state) {
        double start = threadSeconds();
        body();
        state.SetIterationTime(threadSeconds() - start);
    }
}

void BM_WindowFrame(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    timed(state, [&] {
        w.level.frame(); // the robot kept alive, as in the headless level benchmark
        w.window->frame(0);
    });
}

void BM_WindowWorldFrame(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    timed(state, [&] { w.level.frame(); });
}

void BM_WindowScenePass(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    render::DrawList list;
    render::FrameDesc frame;
    timed(state, [&] {
        collectScene(w.world(), *w.window->textures(), list, frame);
        benchmark::DoNotOptimize(list);
    });
    state.counters["items"] = static_cast<double>(list.items.size());
}

// The per-item work of the scene pass on renderers listed by hand.
void BM_WindowScenePlainLoop(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    std::vector<const MeshRenderer*> meshes;
    for (MeshRenderer* m : w.world().componentsOf<MeshRenderer>())
        if (m->isActiveAndEnabled()) meshes.push_back(m);
    TextureCache& textures = *w.window->textures();
    render::DrawList list;
    timed(state, [&] {
        list.clear();
        for (const MeshRenderer* mesh : meshes) {
            const Transform& t = mesh->transform();
            render::DrawItem item;
            item.world = trs(t.position(), t.rotation(), scale(t.lossyScale(), mesh->size));
            item.colour = {mesh->color.r, mesh->color.g, mesh->color.b, mesh->color.a};
            item.texture = textures.material(mesh->material);
            list.add(item);
        }
        benchmark::DoNotOptimize(list);
    });
    state.counters["items"] = static_cast<double>(meshes.size());
}

void BM_WindowUiPass(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    UiPainter painter(*w.window->textures(), w.window->labels());
    render::UiList list;
    timed(state, [&] {
        list.clear();
        painter.paint(w.world(), w.window->metrics(), list);
        benchmark::DoNotOptimize(list);
    });
    state.counters["items"] = static_cast<double>(list.rects.size());
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (GameObject* child : o.children())
        collect(*child, out);
}

// The images and texts the UI pass draws, each made into its rectangles from a list held by
// hand.
void BM_WindowUiPlainLoop(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    std::vector<std::pair<const Image*, const RectTransform*>> images;
    std::vector<std::pair<const Text*, const RectTransform*>> texts;
    std::vector<GameObject*> all;
    for (GameObject* root : w.world().roots())
        collect(*root, all);
    for (GameObject* o : all) {
        auto* rt = o->getComponent<RectTransform>();
        if (!rt) continue;
        if (auto* image = o->getComponent<Image>(); image && image->enabled())
            images.emplace_back(image, rt);
        if (auto* text = o->getComponent<Text>(); text && text->enabled() && !text->text.empty())
            texts.emplace_back(text, rt);
    }
    const UiMetrics& m = w.window->metrics();
    TextureCache& textures = *w.window->textures();
    UiPainter painter(textures, w.window->labels());
    render::UiList list;
    timed(state, [&] {
        list.clear();
        for (const auto& [image, rt] : images) {
            render::UiRect r;
            r.rect = m.toPixels(rt->screenRect());
            r.colour = {image->color.r, image->color.g, image->color.b, image->color.a};
            if (auto region = textures.sprite(image->sprite)) r.texture = region->texture;
            list.add(r);
        }
        for (const auto& [text, rt] : texts) {
            render::PixelRect box = m.toPixels(rt->screenRect());
            render::LabelBox fit;
            fit.width = static_cast<int>(box.w);
            fit.height = text->bestFit ? static_cast<int>(box.h) : 0;
            float size = static_cast<float>(text->fontSize) * m.scale();
            render::Pixel colour{static_cast<uint8_t>(text->color.r * 255),
                                 static_cast<uint8_t>(text->color.g * 255),
                                 static_cast<uint8_t>(text->color.b * 255),
                                 static_cast<uint8_t>(text->color.a * 255)};
            painter.label(text->text, size, colour, fit, list);
        }
        benchmark::DoNotOptimize(list);
    });
    state.counters["items"] = static_cast<double>(images.size() + texts.size());
}

// GL submission of the frame's lists, made once: what the renderer costs on this thread.
void BM_WindowSubmit(benchmark::State& state) {
    WindowedLevel w;
    if (!w.open(state)) return;
    UiPainter painter(*w.window->textures(), w.window->labels());
    render::DrawList scene;
    render::UiList ui;
    render::FrameDesc frame;
    frame.width = w.window->metrics().pixelWidth;
    frame.height = w.window->metrics().pixelHeight;
    collectScene(w.world(), *w.window->textures(), scene, frame);
    painter.paint(w.world(), w.window->metrics(), ui);
    frame.scene = &scene;
    frame.ui = &ui;
    timed(state, [&] {
        w.window->renderer().render(frame);
        w.window->window().swap();
    });
}

BENCHMARK(BM_WindowFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowWorldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowScenePass)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowScenePlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowUiPass)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowUiPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond);

GS_BENCH_RATIO("level scene pass / plain loop", "BM_WindowScenePass/manual_time",
               "BM_WindowScenePlainLoop/manual_time", 2.0);
GS_BENCH_RATIO("level UI pass / plain loop", "BM_WindowUiPass/manual_time",
               "BM_WindowUiPlainLoop/manual_time", 2.0);
GS_BENCH_RATIO("world frame / whole window frame", "BM_WindowWorldFrame/manual_time",
               "BM_WindowFrame/manual_time", 0);
GS_BENCH_RATIO("GL submission / whole window frame", "BM_WindowSubmit/manual_time",
               "BM_WindowFrame/manual_time", 0);
// With Mesa's software renderer the GL submission rasterises on this machine's processor, so
// the whole frame is a figure; the world's frame and the passes are what a phone runs here.
GS_BENCH_PHONE_BUDGET("busiest level, window main thread", "BM_WindowFrame/manual_time", 0);
GS_BENCH_PHONE_BUDGET("busiest level, world frame in the window", "BM_WindowWorldFrame/manual_time",
                      0.1);

} // namespace
} // namespace gs::bench
