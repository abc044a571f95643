// Start-up and scene loading of the shipped game against reading and parsing the files they
// read: the first scene loaded headless, the first frame drawn in a hidden window, silent and
// with sound as the game runs (against the same files parsed plus the window made), and the
// level scene loaded into a running application (against parsing the level and the templates
// it places).

#include "app/window/game_window.h"
#include "platform/application.h"
#include "render/sound.h"
#include "render/sound_output.h"
#include "services/memory_prefs.h"
#include "support/hidden_window.h"
#include "support/ratio.h"
#include "support/shipped_level.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gs::bench {
namespace {

namespace fs = std::filesystem;

nlohmann::json parseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The templates and string tables a document names, wherever they stand in it.
void referencedFiles(const nlohmann::json& doc, std::set<fs::path>& out) {
    const fs::path content = contentDir();
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items()) {
            if (key == "template" && value.is_string()) {
                fs::path file = content / "templates" / (value.get<std::string>() + ".json");
                if (out.insert(file).second && fs::exists(file))
                    referencedFiles(parseFile(file), out);
            } else if (key == "strings" && value.is_string()) {
                out.insert(content / "strings" / (value.get<std::string>() + ".json"));
            } else {
                referencedFiles(value, out);
            }
        }
    } else if (doc.is_array()) {
        for (const auto& value : doc)
            referencedFiles(value, out);
    }
}

// Every file loading `scene` reads: the settings, the scene list, the scene and what it names.
std::vector<fs::path> filesOf(const std::string& scene) {
    const fs::path content = contentDir();
    std::set<fs::path> files{content / "settings.json", content / "scenes.json",
                             content / "scenes" / (scene + ".json")};
    referencedFiles(parseFile(content / "scenes" / (scene + ".json")), files);
    std::vector<fs::path> existing;
    for (const fs::path& f : files)
        if (fs::exists(f)) existing.push_back(f);
    return existing;
}

void parseAll(const std::vector<fs::path>& files) {
    for (const fs::path& f : files)
        benchmark::DoNotOptimize(parseFile(f));
}

std::unique_ptr<Application> makeApp() {
    ApplicationConfig config;
    config.contentDir = contentDir();
    config.prefs = std::make_unique<MemoryPrefs>();
    return std::make_unique<Application>(std::move(config));
}

void BM_ParseBootFiles(benchmark::State& state) {
    std::vector<fs::path> files = filesOf("Boot");
    for (auto _ : state)
        parseAll(files);
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_StartupToSceneLoaded(benchmark::State& state) {
    for (auto _ : state) {
        auto app = makeApp();
        app->start();
        benchmark::DoNotOptimize(app->world().sceneName());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

void BM_ParseBootFilesAndOpenWindow(benchmark::State& state) {
    std::vector<fs::path> files = filesOf("Boot");
    for (auto _ : state) {
        parseAll(files);
        std::string error;
        auto window = GameWindow::open(hiddenWindow(), error);
        if (!window) {
            state.SkipWithError(("no display to draw on: " + error).c_str());
            return;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// From nothing to the first frame presented; with `sound`, the window plays sound as the game
// does (the machine's device, or SDL's dummy driver without one), and a second frame, not
// timed, lets the sound start.
void startupToFirstFrame(benchmark::State& state, bool sound) {
    GameWindowOptions options = hiddenWindow();
    options.sound = sound;
    for (auto _ : state) {
        std::string error;
        auto window = GameWindow::open(options, error);
        if (!window) {
            state.SkipWithError(("no display to draw on: " + error).c_str());
            return;
        }
        auto app = makeApp();
        window->attach(*app);
        app->start();
        window->frame(1.0 / 60);
        state.PauseTiming();
        window->frame(1.0 / 60);
        window->detach();
        app.reset();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    startupToFirstFrame(state, false);
}

// Opening the sound device as the window does (SDL's dummy driver when the machine has none):
// the wait taken off the first frame. A few iterations: closing waits for the audio thread.
void BM_OpenSoundDevice(benchmark::State& state) {
    if (!render::soundOutputPresent(render::SoundOutputProbe::ofThisProcess()))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    for (auto _ : state) {
        std::string error;
        auto sound = render::Sound::open({}, error);
        if (!sound) {
            state.SkipWithError(("no sound output: " + error).c_str());
            return;
        }
        state.PauseTiming();
        sound.reset();
        state.ResumeTiming();
    }
}

void BM_StartupToFirstFrameWithSound(benchmark::State& state) {
    startupToFirstFrame(state, true);
}

void BM_ParseLevelFiles(benchmark::State& state) {
    std::vector<fs::path> files = filesOf("Level");
    for (auto _ : state)
        parseAll(files);
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_LoadLevelScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = makeApp();
        app->prefs().setInt("CurrentLevel", busiestLevel());
        state.ResumeTiming();
        app->start("Level");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ParseBootFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToSceneLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBootFilesAndOpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrameWithSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSoundDevice)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ParseLevelFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

GS_BENCH_RATIO("start-up to scene loaded / parse its files", "BM_StartupToSceneLoaded",
               "BM_ParseBootFiles", 0);
GS_BENCH_RATIO("start-up to first frame / parse + window", "BM_StartupToFirstFrame",
               "BM_ParseBootFilesAndOpenWindow", 3.0);
GS_BENCH_RATIO("start-up to first frame with sound / silent", "BM_StartupToFirstFrameWithSound",
               "BM_StartupToFirstFrame", 1.15);
GS_BENCH_RATIO("sound device opened / parse + window", "BM_OpenSoundDevice",
               "BM_ParseBootFilesAndOpenWindow", 0);
GS_BENCH_RATIO("level scene load / parse its files", "BM_LoadLevelScene", "BM_ParseLevelFiles",
               3.0);

} // namespace
} // namespace gs::bench
