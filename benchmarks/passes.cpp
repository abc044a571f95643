// The window's per-frame passes over a world of 2,000 objects against a plain loop doing the
// same work on the same items: gathering the scene's draw list (meshes, camera, light) and
// painting the UI (canvases and their images). The passes find their items through the
// world's component lists; the ratios show what finding them costs on top of the work. A walk
// of the whole tree testing every component, as the scene pass once did, is measured beside
// them for comparison.

#include "app/window/texture_cache.h"
#include "app/window/ui_metrics.h"
#include "app/window/ui_painter.h"
#include "app/window/world_scene.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/describe.h"
#include "platform/image.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "services/memory_prefs.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace gs {
namespace {

constexpr int kObjects = 2000;

// Hands out texture numbers and keeps nothing.
class NullTextures final : public render::TextureStore {
public:
    render::TextureId createTexture(const render::Image&) override { return {++next_}; }
    bool updateTexture(render::TextureId, int, int, const render::Image&) override { return true; }
    void destroyTexture(render::TextureId) override {}

private:
    unsigned next_ = 0;
};

struct Fixture {
    std::unique_ptr<Application> app;
    NullTextures store;
    std::unique_ptr<TextureCache> textures;

    Fixture() {
        ApplicationConfig config;
        config.prefs = std::make_unique<MemoryPrefs>();
        app = std::make_unique<Application>(std::move(config));
        textures = std::make_unique<TextureCache>(store, nullptr, "", app->log());
    }
    World& world() { return app->world(); }
};

// 200 roots of ten objects (a parent and nine children), each with a renderer, plus a camera
// and a light.
void buildScene(World& w) {
    for (int r = 0; r < kObjects / 10; ++r) {
        GameObject& root = w.createObject("Group");
        root.transform().setLocalPosition(
            {static_cast<float>(r % 20), 0, static_cast<float>(r / 20)});
        root.transform().setLocalEulerAngles({0, static_cast<float>(r * 7), 0});
        root.addComponent<MeshRenderer>();
        for (int c = 1; c < 10; ++c) {
            GameObject& child = w.createObject("Part", &root);
            child.transform().setLocalPosition({0, static_cast<float>(c), 0});
            child.transform().setLocalScale({0.5f, 0.5f, 0.5f});
            child.addComponent<MeshRenderer>();
        }
    }
    w.createObject("Camera").addComponent<Camera>();
    w.createObject("Light").addComponent<Light>();
}

// The per-item work of the scene pass, done on a list held by hand.
void addItem(TextureCache& textures, const MeshRenderer& mesh, render::DrawList& out) {
    const Transform& t = mesh.transform();
    render::DrawItem item;
    item.world = trs(t.position(), t.rotation(), scale(t.lossyScale(), mesh.size));
    item.colour = {mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a};
    item.texture = textures.material(mesh.material);
    out.add(item);
}

void BM_ScenePass(benchmark::State& state) {
    Fixture f;
    buildScene(f.world());
    render::DrawList list;
    render::FrameDesc frame;
    for (auto _ : state) {
        collectScene(f.world(), *f.textures, list, frame);
        benchmark::DoNotOptimize(list);
    }
    if (list.items.size() != kObjects) state.SkipWithError("not every renderer was drawn");
}
BENCHMARK(BM_ScenePass);

void BM_ScenePlainLoop(benchmark::State& state) {
    Fixture f;
    buildScene(f.world());
    std::vector<MeshRenderer*> meshes;
    for (MeshRenderer* m : f.world().componentsOf<MeshRenderer>())
        meshes.push_back(m);
    render::DrawList list;
    for (auto _ : state) {
        list.clear();
        for (const MeshRenderer* m : meshes)
            addItem(*f.textures, *m, list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ScenePlainLoop);

// Finding the same renderers by walking the tree and testing every component.
void visit(const GameObject& o, std::vector<const MeshRenderer*>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get()); mesh && mesh->enabled())
            out.push_back(mesh);
    for (const GameObject* child : o.children())
        visit(*child, out);
}

void BM_SceneTreeWalk(benchmark::State& state) {
    Fixture f;
    buildScene(f.world());
    std::vector<const MeshRenderer*> found;
    render::DrawList list;
    for (auto _ : state) {
        found.clear();
        list.clear();
        for (const GameObject* root : f.world().roots())
            visit(*root, found);
        for (const MeshRenderer* m : found)
            addItem(*f.textures, *m, list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_SceneTreeWalk);

// Ten canvases of 199 images each.
std::vector<Image*> buildUi(World& w) {
    std::vector<Image*> images;
    for (int k = 0; k < 10; ++k) {
        GameObject& canvas = w.createObject("Canvas");
        canvas.addComponent<Canvas>().sortingOrder = k % 3;
        canvas.addComponent<RectTransform>();
        for (int i = 1; i < kObjects / 10; ++i) {
            GameObject& e = w.createObject("Image", &canvas);
            auto& rt = e.addComponent<RectTransform>();
            rt.anchoredPosition = {static_cast<float>(i % 20) * 10,
                                   static_cast<float>(i / 20) * 10};
            rt.sizeDelta = {8, 8};
            images.push_back(&e.addComponent<Image>());
        }
    }
    return images;
}

UiMetrics metrics() {
    return UiMetrics::forWindow(1280, 720, render::CanvasScaler{});
}

void BM_UiPass(benchmark::State& state) {
    Fixture f;
    buildUi(f.world());
    UiPainter painter(*f.textures, nullptr);
    UiMetrics m = metrics();
    render::UiList list;
    for (auto _ : state) {
        list.rects.clear();
        painter.paint(f.world(), m, list);
        benchmark::DoNotOptimize(list);
    }
    if (list.rects.size() != kObjects - 10) state.SkipWithError("not every image was drawn");
}
BENCHMARK(BM_UiPass);

void BM_UiPlainLoop(benchmark::State& state) {
    Fixture f;
    std::vector<Image*> images = buildUi(f.world());
    std::vector<const RectTransform*> rects;
    for (const Image* image : images)
        rects.push_back(image->getComponent<RectTransform>());
    UiMetrics m = metrics();
    render::UiList list;
    for (auto _ : state) {
        list.rects.clear();
        for (size_t i = 0; i < images.size(); ++i) {
            const Image& image = *images[i];
            render::UiRect r;
            r.rect = m.toPixels(rects[i]->screenRect());
            r.colour = {image.color.r, image.color.g, image.color.b, image.color.a};
            if (auto region = f.textures->sprite(image.sprite)) r.texture = region->texture;
            list.add(r);
        }
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_UiPlainLoop);

GS_BENCH_RATIO("scene pass / plain loop", "BM_ScenePass", "BM_ScenePlainLoop", 2.0);
GS_BENCH_RATIO("UI pass / plain loop", "BM_UiPass", "BM_UiPlainLoop", 2.0);
GS_BENCH_RATIO("tree walk / plain loop (for comparison)", "BM_SceneTreeWalk", "BM_ScenePlainLoop",
               0);

} // namespace
} // namespace gs
