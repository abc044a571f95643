// The runtime core against the simplest thing that does the same work: the update pass, tag
// lookups, waiting routines, scene loading and template copies.

#include "platform/application.h"
#include "platform/describe.h"
#include "runtime/world_impl.h"
#include "support/ratio.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace gs {

// The baseline of the update pass: a plain virtual call on each of as many objects. Outside
// the anonymous namespace, so that the compiler cannot prove there is no other override and
// make the call a direct one; the loop is also built without guessing the one override it
// sees (see BM_VirtualUpdateLoop), so that every call stays a virtual call.
namespace bench {
struct Updatable {
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};
struct VirtualTicker : Updatable {
    void Update() override { ++ticks; }
    long ticks = 0;
};
} // namespace bench

namespace {

class MemoryPrefs final : public Prefs {
public:
    int getInt(std::string_view, int defaultValue) const override { return defaultValue; }
    void setInt(std::string_view, int) override {}
    std::string getString(std::string_view) const override { return {}; }
    void setString(std::string_view, std::string_view) override {}
    void flush() override {}
};

std::unique_ptr<Application> makeApp(const std::filesystem::path& content = {}) {
    ApplicationConfig config;
    config.contentDir = content;
    config.prefs = std::make_unique<MemoryPrefs>();
    return std::make_unique<Application>(std::move(config));
}

// A frame short enough to hold no fixed step most of the time.
constexpr double kFrame = 0.001;

// Update pass ---------------------------------------------------------------------------

struct Ticker : Behaviour {
    long ticks = 0;
    void Update() { ++ticks; }
};

constexpr int kUpdated = 10000;

void BM_UpdatePass(benchmark::State& state) {
    auto app = makeApp();
    World& w = app->world();
    for (int i = 0; i < kUpdated; ++i)
        w.createObject("T" + std::to_string(i)).addComponent<Ticker>();
    w.frame(kFrame); // runs every Start
    for (auto _ : state)
        w.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kUpdated);
}
BENCHMARK(BM_UpdatePass);

[[gnu::optimize("no-devirtualize-speculatively")]] void
BM_VirtualUpdateLoop(benchmark::State& state) {
    // Side by side in one block: the best layout there is, and the same in every run.
    std::vector<bench::VirtualTicker> storage(kUpdated);
    std::vector<bench::Updatable*> objects;
    for (auto& o : storage)
        objects.push_back(&o);
    for (auto _ : state) {
        for (bench::Updatable* o : objects)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kUpdated);
}
BENCHMARK(BM_VirtualUpdateLoop);

GS_BENCH_RATIO("update pass / virtual calls (10,000 behaviours)", "BM_UpdatePass",
               "BM_VirtualUpdateLoop", 2.0);

// Tag lookups ---------------------------------------------------------------------------

// A world of `count` objects over a handful of tags, the one "Player" made last.
void BM_FindWithTag(benchmark::State& state) {
    auto app = makeApp();
    World& w = app->world();
    const char* tags[] = {"Untagged", "Enemy", "Pickup", "Wall", "Untagged", "Coin"};
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count - 1; ++i)
        w.createObject("O" + std::to_string(i)).setTag(tags[i % 6]);
    w.createObject("Player").setTag("Player");
    for (auto _ : state)
        benchmark::DoNotOptimize(w.findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag)->Arg(10)->Arg(10000);

GS_BENCH_RATIO("first by tag: 10,000 objects / 10 objects", "BM_FindWithTag/10000",
               "BM_FindWithTag/10", 2.0);

// Waiting routines ----------------------------------------------------------------------

struct Sleeper : Behaviour {
    long wakes = 0;
    Routine Sleep(double seconds) {
        for (;;) {
            co_await WaitForSeconds{seconds};
            ++wakes;
        }
    }
};

// `count` routines wait on timers; the same ten of them fall due every frame, the others
// not for a long time. A frame should cost the ten, whatever the count.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    auto app = makeApp();
    World& w = app->world();
    auto count = static_cast<int>(state.range(0));
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < count; ++i) {
        auto& s = w.createObject("S" + std::to_string(i)).addComponent<Sleeper>();
        s.startRoutine(s.Sleep(i < 10 ? kFrame / 2 : 1e9));
        sleepers.push_back(&s);
    }
    w.frame(kFrame);
    for (auto _ : state)
        w.frame(kFrame);
    if (sleepers[0]->wakes < static_cast<long>(state.iterations()) || sleepers[10]->wakes != 0)
        state.SkipWithError("the routines did not wake as planned");
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(100)->Arg(10000);

GS_BENCH_RATIO("frame: 10,000 waiting routines / 100", "BM_FrameWithWaitingRoutines/10000",
               "BM_FrameWithWaitingRoutines/100", 1.5);

// Scene loading -------------------------------------------------------------------------

struct BenchProp : Behaviour {
    int hits = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Ref<GameObject> target;
    static void describe(Describe<BenchProp>& d) {
        using C = BenchProp;
        d.fields<&C::hits, &C::speed, &C::label, &C::offset, &C::target>();
    }
};
GS_COMPONENT(BenchProp);

// 200 roots of 5 objects each; every object refers to another root by path.
std::string bigScene() {
    using nlohmann::json;
    json objects = json::array();
    auto prop = [](int i) {
        return json::array({{{"type", "BenchProp"},
                             {"fields",
                              {{"hits", i},
                               {"speed", i * 0.5},
                               {"label", "prop " + std::to_string(i)},
                               {"offset", {i, 0, -i}},
                               {"target", "Block " + std::to_string((i * 7) % 200)}}}}});
    };
    for (int r = 0; r < 200; ++r) {
        json children = json::array();
        for (int c = 0; c < 4; ++c)
            children.push_back({{"name", "Part " + std::to_string(c)},
                                {"tag", c % 2 ? "Wall" : "Floor"},
                                {"position", {c, 0, r}},
                                {"components", prop(r * 5 + c)}});
        objects.push_back({{"name", "Block " + std::to_string(r)},
                           {"position", {r, 0, 0}},
                           {"rotation", {0, r % 360, 0}},
                           {"components", prop(r)},
                           {"children", children}});
    }
    return json{{"objects", objects}}.dump(1);
}

class BigContent {
public:
    BigContent() {
        dir_ = std::filesystem::temp_directory_path() /
               ("gs_bench_runtime_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes.json") << R"({"scenes": ["Big"]})";
        text_ = bigScene();
        std::ofstream(dir_ / "scenes" / "Big.json") << text_;
    }
    ~BigContent() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }
    const std::string& text() const { return text_; }

private:
    std::filesystem::path dir_;
    std::string text_;
};

const BigContent& bigContent() {
    static const BigContent content;
    return content;
}

void BM_LoadScene(benchmark::State& state) {
    auto app = makeApp(bigContent().dir());
    app->start("Big"); // every further load also replaces the 1,000 objects of the last one
    for (auto _ : state)
        app->start("Big");
    if (app->world().roots().size() != 200) state.SkipWithError("scene not loaded");
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMicrosecond);

void BM_ParseSceneJson(benchmark::State& state) {
    const std::string& text = bigContent().text();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMicrosecond);

GS_BENCH_RATIO("load 1,000-object scene / parse its JSON", "BM_LoadScene", "BM_ParseSceneJson",
               3.0);

// Template copies -----------------------------------------------------------------------

// A root with 19 descendants, each with a BenchProp whose target is its parent.
GameObject& buildTemplate(WorldImpl& w) {
    GameObject& root = w.create("Turret", nullptr, true);
    std::vector<GameObject*> made = {&root};
    for (int i = 1; i < 20; ++i)
        made.push_back(&w.create("Part " + std::to_string(i), made[(i - 1) / 3], true));
    for (GameObject* o : made) {
        auto& p = o->addComponent<BenchProp>();
        p.hits = 3;
        p.label = o->name();
        p.target = o->parent() ? o->parent() : o;
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    auto app = makeApp();
    World& w = app->world();
    GameObject& original = buildTemplate(worldImpl(w));
    for (auto _ : state) {
        w.destroy(w.instantiate(original, {1, 2, 3}, Quat::identity()));
        w.frame(kFrame);
    }
}
BENCHMARK(BM_InstantiateTemplate);

// The same 20 objects made and set up by hand.
void BM_BuildByHand(benchmark::State& state) {
    auto app = makeApp();
    World& w = app->world();
    for (auto _ : state) {
        GameObject& root = w.createObject("Turret");
        root.transform().setPosition({1, 2, 3});
        std::vector<GameObject*> made = {&root};
        for (int i = 1; i < 20; ++i)
            made.push_back(&w.createObject("Part " + std::to_string(i), made[(i - 1) / 3]));
        for (GameObject* o : made) {
            auto& p = o->addComponent<BenchProp>();
            p.hits = 3;
            p.label = o->name();
            p.target = o->parent() ? o->parent() : o;
        }
        w.destroy(root);
        w.frame(kFrame);
    }
}
BENCHMARK(BM_BuildByHand);

GS_BENCH_RATIO("instantiate + destroy 20 objects / by hand", "BM_InstantiateTemplate",
               "BM_BuildByHand", 0);

} // namespace
} // namespace gs
