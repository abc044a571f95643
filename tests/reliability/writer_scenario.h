#pragma once
// A scenario for the crash and disk-full tests: the real content's level select, where every
// frame writes progress. Each cycle sets a counter and a note from the runner, and taps the page
// buttons (the game writes the page it shows); every tenth cycle also taps Reset, which clears all
// 40 levels and their stars (80 keys) in one frame and reloads the scene. Values carry `run`,
// so that every run writes something new.

#include <nlohmann/json.hpp>
#include <string>

namespace gs::test {

inline nlohmann::json writerScenario(int run, int cycles, std::size_t noteBytes = 0) {
    using nlohmann::json;
    json steps = json::array();
    auto tap = [&](const char* button) {
        steps.push_back({{"do", "tap-ui-button"}, {"object", std::string("Canvas/") + button}});
    };
    for (int i = 0; i < cycles; ++i) {
        std::string note = "run " + std::to_string(run) + " cycle " + std::to_string(i);
        if (note.size() < noteBytes) note.append(noteBytes - note.size(), '.');
        steps.push_back({{"do", "set-pref"}, {"key", "Counter"}, {"value", run * 100000 + i}});
        steps.push_back(
            {{"do", "set-pref"}, {"key", "Note" + std::to_string(i % 7)}, {"value", note}});
        tap(i % 2 == 0 ? "next_btn" : "prev_btn");
        if (i % 10 == 9) tap("Reset"); // back on the first page: Reset is on show
        steps.push_back({{"do", "advance"}, {"frames", i % 10 == 9 ? 2 : 1}});
    }
    return json{{"content", GS_SOURCE_DIR "/content"}, {"scene", "LevelManager"}, {"steps", steps}};
}

} // namespace gs::test
