// The combat steps of the scenario runner: wrong expectations say what was expected and what
// was found, bad arguments stop the run naming the step and the argument.

#include "app/core/scenario_runner.h"
#include "services/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace gs {
namespace {

// The path is pasted into JSON text as it stands, so it has to be free of quotes and backslashes.
const std::string kContent = GS_SOURCE_DIR "/tests/fixtures/combat";

// Takes JSON objects separated by commas, wraps them in a scenario and returns what the runner
// printed. The status is dropped, as the cases look at the text alone.
std::string runSteps(const std::string& steps) {
    test::TempDir dir;
    test::writeFile(dir / "scenario.json", "{\"content\": \"" + kContent +
                                               "\", \"scene\": \"Bullets\", \"steps\": [" + steps +
                                               "]}");
    std::ostringstream out;
    runScenario(dir / "scenario.json", RunnerOptions{}, out, {});
    return out.str();
}

// The message is looked for anywhere in the output, so it may be just the start of a line. Where
// it ends in a newline, it fixes the end of the line too.
struct Case {
    const char* steps;
    const char* message;
};

TEST(CombatSteps, FailuresNameWhatWasExpectedAndFound) {
    // Steps count from 1 and actions count as well: after one advance, the expectation is step 2.
    // A wrong expectation has its subject right after the bracket, a bad argument has a colon
    // there. The first two cases meet the same single Spark at [10, 0, 0]: asking for 2 copies
    // finds 1, and asking for 1 at [0, 0, 0] finds 0.
    const Case cases[] = {
        {R"({"do": "advance", "frames": 2},
            {"do": "expect-copies", "template": "Spark", "count": 2})",
         "FAIL step 2 (expect-copies) copies of Spark: expected 2, found 1 (live at [10, 0, 0])"},
        {R"({"do": "advance", "frames": 2},
            {"do": "expect-copies", "template": "Spark", "count": 1, "position": [0, 0, 0]})",
         "FAIL step 2 (expect-copies) copies of Spark at [0, 0, 0]: expected 1, found 0 (live "
         "at [10, 0, 0])"},
        {R"({"do": "expect-velocity", "object": "Goli", "velocity": [0, 1, 0]})",
         "FAIL step 1 (expect-velocity) Goli velocity: expected [0, 1, 0] within 0.010000, "
         "found [0, 0, 0]"},
        {R"({"do": "expect-dead", "object": "Robot"})",
         "FAIL step 1 (expect-dead) Robot dead: expected true, found false"},
        {R"({"do": "destroy", "object": "Pool"}, {"do": "advance", "frames": 1},
            {"do": "expect-exists", "object": "Pool"})",
         "FAIL step 3 (expect-exists)"},
        {R"({"do": "expect-copies", "template": "Nothing", "count": 0})",
         "FAIL step 1 (expect-copies): template \"Nothing\": "},
        {R"({"do": "expect-velocity", "object": "Pool", "velocity": [0, 0, 0]})",
         "FAIL step 1 (expect-velocity): \"Pool\" has no Rigidbody\n"},
        {R"({"do": "set-velocity", "object": "Goli", "velocity": [0, 0, 0]},
            {"do": "expect-velocity", "object": "Goli", "velocity": [0, 0, 0], "tolerance": -1})",
         "FAIL step 2 (expect-velocity): \"tolerance\" must be 0 or more\n"},
        {R"({"do": "expect-dead", "object": "Wall"})",
         "FAIL step 1 (expect-dead): \"Wall\" has no health (CharacterHealth)\n"},
        {R"({"do": "destroy", "object": "Nowhere"})",
         "FAIL step 1 (destroy): no object \"Nowhere\"\n"},
    };
    for (const Case& c : cases) {
        // Each case is a run of its own, so an object destroyed in one is back in the next.
        std::string out = runSteps(c.steps);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.steps << "\n" << out;
    }
}

} // namespace
} // namespace gs
