// The input steps of scenarios name what is wrong with their keys and controls.

#include "app/core/scenario_runner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace gs {
namespace {

// Runs a scenario of one step against the playground and returns what the runner printed.
std::string runStep(const std::string& step) {
    auto file = std::filesystem::path(::testing::TempDir()) / "input_step.json";
    std::ofstream(file) << R"({"content": ")" << GS_SOURCE_DIR
                        << R"(/tests/kits/fixtures/playground", "steps": [)" << step << "]}";
    std::ostringstream out;
    runScenario(file, {}, out);
    return out.str();
}

TEST(Controls, ScenarioStepsNameWhatIsWrongWithTheirKeysAndControls) {
    struct Case {
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {R"({"do": "press-key", "key": "Spacebar"})", "unknown key \"Spacebar\""},
        {R"({"do": "release-key", "key": "space"})", "unknown key \"space\""},
        {R"({"do": "set-controls", "throttle": 2})", "\"throttle\" must be within 0"},
        {R"({"do": "set-controls", "steer": -1.5})", "\"steer\" must be within -1"},
        {R"({"do": "set-controls", "powers": [5]})", "\"powers\" must list power numbers 1"},
        {R"({"do": "set-controls", "move": [1]})", "\"move\" must be [x, y]"},
        {R"({"do": "set-controls", "move": [0, 1], "jump": true, "powers": [1, 4]})",
         "0 passed, 0 failed"},
    };
    for (const Case& c : cases) {
        std::string out = runStep(c.step);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.step << "\n" << out;
    }
}

} // namespace
} // namespace gs
