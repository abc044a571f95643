// Drawing through the renderer against hand-written GL doing the same draws, and cached labels
// against drawing their textures directly. Both need a display (Xvfb will do); without one the
// figures are skipped with a message.

#include "render/batching.h"
#include "render/canvas_scaler.h"
#include "render/gpu_mesh.h"
#include "render/label_cache.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/shader_sources.h"
#include "render/window.h"
#include "support/ratio.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gs::render {
namespace {

// Each benchmark opens its own window and renderer, prepares its content off the clock, then times
// frames that end in glFinish, so the figure covers the drawing and not just the queuing of
// commands. The pairs differ in one thing each: who issues the draws, whether shadows are on, or
// whether labels are looked up and aligned again every frame. A setup step that fails marks the
// run as skipped and returns false, and the caller has to return at once. The window is declared
// before the renderer so that it is destroyed after it.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// Stops at the first step that fails: no renderer is tried without a window, and error then holds
// the message of the step that failed. SkipWithError only marks the run and doesn't leave the
// function, hence the result for callers to test.
bool open(benchmark::State& state, Gl& gl, int w, int h) {
    WindowOptions options;
    options.title = "gearshift bench";
    options.width = w;
    options.height = h;
    // Waiting for the display's refresh would hide the cost of the drawing.
    options.vsync = false;
    std::string error;
    gl.window = Window::open(options, error);
    if (gl.window) gl.renderer = Renderer::create(gl.window->dialect(), error);
    if (!gl.window || !gl.renderer) {
        state.SkipWithError(("no display to draw on: " + error).c_str());
        return false;
    }
    return true;
}

constexpr int kItems = 2000;
constexpr Shape kShapes[] = {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder};
const Rgba kColours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}};

// 2,000 small items of four shapes and two colours (eight batches) spread in front of the
// camera.
DrawList sceneItems() {
    // The shape changes with each item and the colour with every fourth, so all eight pairs come
    // round in eight items, 250 times each. Choosing the colour by i % 2 would tie it to the shape
    // and leave only four pairs. Neighbours never share a shape, so a batch can't be taken as a
    // run of the list.
    DrawList list;
    for (int i = 0; i < kItems; ++i) {
        // Fifty columns by forty rows: x runs from -25 to 24, y from -16 to 15.2 and z from 20 to
        // 26. Item 1999 is column 49, row 39, with 1999 % 7 = 4, which puts it at 24, 15.2, 24.
        float x = static_cast<float>(i % 50) - 25;
        float y = static_cast<float>((i / 50) % 40) * 0.8f - 16;
        float z = 20 + static_cast<float>(i % 7);
        list.add({kShapes[i % 4],
                  trs({x, y, z}, Quat::axisAngle({0, 1, 0}, 17.0f * i), {0.4f, 0.4f, 0.4f}),
                  kColours[(i / 4) % 2],
                  {}});
    }
    return list;
}

// The frame keeps the pointers and copies neither list, so the lists have to outlive it, and what
// is put in them later is what gets drawn. A null pointer stands for a scene or UI the benchmark
// doesn't have.
FrameDesc frameFor(const DrawList* scene, const UiList* ui, Size px) {
    FrameDesc f;
    f.width = px.width;
    f.height = px.height;
    f.camera = Camera::lookAt({0, 0, -10}, {0, 0, 20});
    f.scene = scene;
    f.ui = ui;
    return f;
}

void BM_RendererDraws2000Items(benchmark::State& state) {
    Gl gl;
    if (!open(state, gl, 320, 240)) return;
    DrawList scene = sceneItems();
    // Takes the size from the window, since its pixels can differ in number from the size asked
    // for.
    FrameDesc frame = frameFor(&scene, nullptr, gl.window->pixelSize());
    for (auto _ : state) {
        gl.renderer->render(frame);
        glFinish();
    }
    // Read after the loop, so it describes the last frame.
    state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
}
BENCHMARK(BM_RendererDraws2000Items)->Unit(benchmark::kMillisecond);

// The same meshes, shader and instances, drawn by hand: batches and instance data prepared
// once, then per frame one upload and one instanced draw per batch.
void BM_HandWrittenInstancedDraw(benchmark::State& state) {
    Gl gl;
    if (!open(state, gl, 320, 240)) return;
    DrawList scene = sceneItems();
    Batches prepared;
    // Batching happens here, before the clock starts, so the figure of the hand-written side
    // leaves it out.
    buildBatches(scene.items, prepared);
    std::string error;
    GlProgram program = compileProgram("bench", shaders::kSceneVertex, shaders::kSceneFragment,
                                       gl.window->dialect(), error);
    // Indexed by the value of the shape. Only the four shapes that sceneItems uses are filled; a
    // new shape there has to be added to kShapes, or its batch would find an empty mesh.
    std::array<GpuMesh, kShapeCount> meshes;
    for (Shape s : kShapes)
        meshes[static_cast<std::size_t>(s)] = uploadMesh(makeMesh(s));
    GlBuffer instances = makeBuffer();
    GlTexture white = makeTexture();
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white.get());
    // The default minifying filter needs mipmaps. With only level 0 uploaded the texture would
    // count as incomplete and not be sampled as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    Size px = gl.window->pixelSize();
    FrameDesc frame = frameFor(&scene, nullptr, px);
    // The view is applied first, then the projection. The cast keeps the aspect ratio from being
    // an integer division: 320 / 240 would give 1 in place of 1.33. The camera stands still, so
    // once is enough.
    Mat4 vp =
        frame.camera.projection(static_cast<float>(px.width) / px.height) * frame.camera.view();
    // The light's direction is the way the light travels; the shader's vector points back towards
    // it.
    Vec3 toLight = normalized(frame.light.direction * -1.0f);
    GLuint p = program.get();
    GLint uVp = glGetUniformLocation(p, "uViewProjection");
    GLint uColour = glGetUniformLocation(p, "uColour");
    for (auto _ : state) {
        glViewport(0, 0, px.width, px.height);
        glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // With culling on, this decides which triangles survive: those clockwise on screen. GL's
        // default is the opposite and would show the other sides.
        glFrontFace(GL_CW);
        glUseProgram(p);
        glUniformMatrix4fv(uVp, 1, GL_FALSE, vp.m.data());
        glUniform3f(glGetUniformLocation(p, "uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(glGetUniformLocation(p, "uLightColour"), 1, 1, 1);
        glUniform3f(glGetUniformLocation(p, "uAmbient"), 0.25f, 0.25f, 0.25f);
        glUniform3f(glGetUniformLocation(p, "uGroundAmbient"), 0.25f, 0.25f, 0.25f);
        // The shadow sampler must not share the colour texture's unit, even unused.
        glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);
        glBindTexture(GL_TEXTURE_2D, white.get());
        glBindBuffer(GL_ARRAY_BUFFER, instances.get());
        // One upload carries the instances of all the batches; each draw then picks out its own
        // part by offset.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(prepared.instances.size() * sizeof(InstanceData)),
                     prepared.instances.data(), GL_STREAM_DRAW);
        for (const Batch& b : prepared.batches) {
            const GpuMesh& mesh = meshes[static_cast<std::size_t>(b.shape)];
            glBindVertexArray(mesh.vao.get());
            // Attribute pointers are stored in the bound vertex array, so this has to follow the
            // bind above. Each shape has two batches, one per colour, that share a vertex array
            // but start at different instances, so the pointers are set again for every draw. A
            // batch with first = 250 starts 250 * sizeof(InstanceData) bytes in.
            bindInstanceAttributes(instances.get(), b.first * sizeof(InstanceData));
            glUniform4f(uColour, b.colour.r, b.colour.g, b.colour.b, b.colour.a);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(b.count));
        }
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(prepared.batches.size());
}
BENCHMARK(BM_HandWrittenInstancedDraw)->Unit(benchmark::kMillisecond);

// A busy level: 360 models from content/models (robots and soldiers posed, cars, buses,
// buildings, trees, crates, barriers and road tiles) over a ground plane, seen from a follow
// camera, with the sky, fog and hemisphere light on.
struct BusyScene {
    DrawList list;
    int models = 0;
};

// Fills the list with the ground and 30 copies of each of the 12 models. The mesh ids come from
// the given renderer, so the list can be drawn only with that one.
bool busyScene(benchmark::State& state, Renderer& renderer, BusyScene& out) {
    const char* names[] = {"robot0",  "soldier",      "monster",       "car1",
                           "bus2",    "tree",         "tree_pine",     "crate",
                           "barrier", "building_low", "road_straight", "container"};
    out.list.add({Shape::Plane, scaling({20, 1, 20}), {0.4f, 0.5f, 0.35f, 1}});
    std::vector<Mat4> pose;
    for (const char* name : names) {
        ModelData model;
        std::string error;
        if (!loadModel(std::filesystem::path(GS_SOURCE_DIR) / "content" / "models" /
                           (std::string(name) + ".gltf"),
                       model, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        std::vector<MeshId> meshes;
        // Uploaded once for each piece; the 30 copies share the ids, which lets their draws be
        // grouped.
        for (const ModelPiece& piece : model.pieces)
            meshes.push_back(renderer.addMesh(piece.mesh));
        // One pose serves all the copies of a model. It is taken once, here, so posing isn't part
        // of the timed frame.
        samplePose(model, model.clip("walk"), 0.3f, true, pose);
        // The count runs on from one model to the next, so places and turns don't start over with
        // each name. The remainders scatter neighbours while keeping x in -30 to 29 and z in -10
        // to 69: number 10 gives 70 % 60 - 30 = -20 and 130 % 80 - 10 = 40.
        for (int copy = 0; copy < 30; ++copy, ++out.models) {
            float x = static_cast<float>((out.models * 7) % 60) - 30;
            float z = static_cast<float>((out.models * 13) % 80) - 10;
            Mat4 at = trs({x, 0, z}, Quat::axisAngle({0, 1, 0}, 37.0f * out.models), Vec3::one());
            for (std::size_t i = 0; i < model.pieces.size(); ++i) {
                DrawItem item;
                item.mesh = meshes[i];
                int node = model.pieces[i].node;
                // The pose moves the piece within its model first, then at puts the model in the
                // world. A negative node means the piece follows no node and takes the model's own
                // place.
                item.world = node >= 0 ? at * pose[static_cast<std::size_t>(node)] : at;
                item.translucent = model.pieces[i].translucent;
                out.list.add(item);
            }
        }
    }
    return true;
}

void busyFrame(benchmark::State& state, bool shadows) {
    Gl gl;
    if (!open(state, gl, 640, 360)) return;
    BusyScene scene;
    if (!busyScene(state, *gl.renderer, scene)) return;
    FrameDesc frame = frameFor(&scene.list, nullptr, gl.window->pixelSize());
    // Replaces the camera set by frameFor. It stands behind and above the models, which begin 12
    // in front of it in z and end 91 away, so the fog range of 30 to 120 leaves the near ones
    // clear and reaches the far ones.
    frame.camera = Camera::lookAt({0, 8, -22}, {0, 0, 10});
    frame.light.direction = {0.5f, -1, 0.6f};
    frame.light.groundAmbient = Rgba{0.2f, 0.18f, 0.16f, 1};
    frame.atmosphere.sky = Atmosphere::Gradient{
        {0.25f, 0.45f, 0.8f, 1}, {0.75f, 0.85f, 0.95f, 1}, {0.4f, 0.4f, 0.4f, 1}};
    frame.atmosphere.fogStart = 30;
    frame.atmosphere.fogEnd = 120;
    // The only setting that differs between the two benchmarks.
    frame.atmosphere.shadows = shadows;
    for (auto _ : state) {
        gl.renderer->render(frame);
        glFinish();
    }
    state.counters["models"] = scene.models;
    // Counts pieces and the ground, so it exceeds the number of models; beside draw_calls it shows
    // how far the items were grouped.
    state.counters["items"] = static_cast<double>(scene.list.items.size());
    state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
}

void BM_BusyLevelWithShadows(benchmark::State& state) {
    busyFrame(state, true);
}
BENCHMARK(BM_BusyLevelWithShadows)->Unit(benchmark::kMillisecond);

// The same frame without the shadow pass.
void BM_BusyLevelWithoutShadows(benchmark::State& state) {
    busyFrame(state, false);
}
BENCHMARK(BM_BusyLevelWithoutShadows)->Unit(benchmark::kMillisecond);

constexpr int kLabels = 200;

struct LabelBench {
    std::unique_ptr<FontChain> fonts;
    std::vector<std::string> texts;
    std::vector<PixelRect> boxes;
};

bool prepareLabels(benchmark::State& state, LabelBench& b) {
    std::string error;
    b.fonts = FontChain::open(defaultFontFiles(), error);
    if (!b.fonts) {
        state.SkipWithError(("no fonts: " + error).c_str());
        return false;
    }
    for (int i = 0; i < kLabels; ++i) {
        // The numbers make each text different, so the 200 labels can't share a cache entry. The
        // first is "Level 1 ★ 0" and the last "Level 200 ★ 19900".
        b.texts.push_back("Level " + std::to_string(i + 1) + " ★ " + std::to_string(i * 100));
        // Five columns of 128 fill the 640 pixels of the window's width. Label 7 is column 2, row
        // 1, so its box starts at 256, 12.
        b.boxes.push_back(
            {static_cast<float>((i % 5) * 128), static_cast<float>((i / 5) * 12), 128, 24});
    }
    return true;
}

// Every frame: look each label up in the cache, align it in its box and draw.
void BM_CachedLabelsLaidOutAndDrawn(benchmark::State& state) {
    Gl gl;
    LabelBench b;
    if (!open(state, gl, 640, 480) || !prepareLabels(state, b)) return;
    LabelCache cache(*b.fonts, *gl.renderer);
    const Pixel white{255, 255, 255, 255};
    // Fills the cache before the clock starts, so that the loop measures lookups and not the
    // drawing of text into textures.
    for (const std::string& t : b.texts)
        cache.get(t, 14, white);
    UiList ui;
    FrameDesc frame = frameFor(nullptr, &ui, gl.window->pixelSize());
    for (auto _ : state) {
        // The frame points at this list. Without the clear it would grow by 200 rectangles in each
        // iteration.
        ui.clear();
        for (int i = 0; i < kLabels; ++i) {
            Label l = cache.get(b.texts[static_cast<std::size_t>(i)], 14, white);
            PixelRect at = align(b.boxes[static_cast<std::size_t>(i)], static_cast<float>(l.width),
                                 static_cast<float>(l.height), 0.5f, 0.5f);
            ui.add(LabelCache::rectFor(l, at.x, at.y));
        }
        gl.renderer->render(frame);
        glFinish();
    }
    state.counters["rendered"] = static_cast<double>(cache.renderedCount());
}
BENCHMARK(BM_CachedLabelsLaidOutAndDrawn)->Unit(benchmark::kMicrosecond);

// The same textured rectangles, prepared once and drawn as they are.
void BM_LabelTexturesDrawnDirectly(benchmark::State& state) {
    Gl gl;
    LabelBench b;
    if (!open(state, gl, 640, 480) || !prepareLabels(state, b)) return;
    // Has to stay alive through the loop: the rectangles in ui refer to textures obtained through
    // it.
    LabelCache cache(*b.fonts, *gl.renderer);
    const Pixel white{255, 255, 255, 255};
    UiList ui;
    // The same lookup and alignment as in the cached benchmark, done once, so both sides draw
    // equal rectangles.
    for (int i = 0; i < kLabels; ++i) {
        Label l = cache.get(b.texts[static_cast<std::size_t>(i)], 14, white);
        PixelRect at = align(b.boxes[static_cast<std::size_t>(i)], static_cast<float>(l.width),
                             static_cast<float>(l.height), 0.5f, 0.5f);
        ui.add(LabelCache::rectFor(l, at.x, at.y));
    }
    FrameDesc frame = frameFor(nullptr, &ui, gl.window->pixelSize());
    for (auto _ : state) {
        gl.renderer->render(frame);
        glFinish();
    }
}
BENCHMARK(BM_LabelTexturesDrawnDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gs::render

// These benchmarks set only a unit, which leaves the registered name as the function's name, so no
// suffix is needed.
GS_BENCH_RATIO("renderer vs hand-written instancing, 2000 items", "BM_RendererDraws2000Items",
               "BM_HandWrittenInstancedDraw", 1.5);
GS_BENCH_RATIO("busy level of 360 models, shadows on vs off", "BM_BusyLevelWithShadows",
               "BM_BusyLevelWithoutShadows", 2.0);
// Both sides render the same 200 rectangles, so the excess over 1 is the cost of lookup, alignment
// and refilling the list.
GS_BENCH_RATIO("200 cached labels vs their textures drawn directly",
               "BM_CachedLabelsLaidOutAndDrawn", "BM_LabelTexturesDrawnDirectly", 2.0);
