// The scenario runner's steps: wrong expectations fail with what was expected and found, bad
// arguments stop the run with a message naming the step and the argument, and a restart
// keeps the progress store and service doubles while resetting the application.

#include "app/core/scenario.h"
#include "app/core/scenario_runner.h"
#include "services/fixed_reachability.h"
#include "services/temp_dir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace gs {
namespace {

// Goes into the scenario's JSON text unescaped, so the path has to be free of quotes and
// backslashes.
const std::string kContent = GS_SOURCE_DIR "/tests/fixtures/runner";

// The status is what runScenario returns: in these tests 0 for a run where everything held and 1
// for one with a failure. The text is kept beside it because the status alone doesn't say which
// step failed.
struct Outcome {
    int status = 0;
    std::string out;
};

// Runs a scenario on the runner fixture content; `head` adds keys before "steps".
Outcome runSteps(const std::string& steps, const std::string& head = "",
                 const ScenarioHooks& hooks = {}) {
    // The head is pasted in straight before "steps", so unless it is empty it has to end with a
    // comma. A head of "speed": 2, gives {"content": "...", "speed": 2, "steps": [...]}; without
    // the comma the file would not be JSON, and the case would fail for the wrong reason.
    test::TempDir dir;
    test::writeFile(dir / "scenario.json",
                    "{\"content\": \"" + kContent + "\", " + head + "\"steps\": [" + steps + "]}");
    std::ostringstream out;
    int status = runScenario(dir / "scenario.json", RunnerOptions{}, out, hooks);
    return {status, out.str()};
}

// The steps are pasted into the list as they stand, so a case with several has the commas between
// them in its own text.
struct Case {
    const char* steps;
    const char* message; // the whole failure line
};

// Covers expectations that are well-formed but don't hold. Their lines name the step, the thing
// looked at, the value expected and the value found, so a reader of the output can tell what
// happened without running it again.
TEST(ScenarioSteps, WrongExpectationsFailWithExpectedAndFound) {
    // Rotations are compared by the angle between them: 30 against 31 degrees about y is 1 degree
    // off, and 30 against 30.02 is about 0.02 off, still above the default tolerance of 0.01. In
    // the Posts/Post case the local rotation is zero and passes even with tolerance 0; then the
    // parent is turned by 90 about x, and the same [0, 0, 0] fails because without "local" the
    // world rotation is meant.
    const Case cases[] = {
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": [0, 31, 0]})",
         "FAIL step 1 (expect-rotation) Spinner rotation: expected [0, 31, 0] within 0.010000 "
         "degrees, found [0, 30, 0] (1 degrees off)"},
        // Just over the default tolerance: the angle is worked out finer than it.
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": [0, 30.02, 0]})",
         "FAIL step 1 (expect-rotation) Spinner rotation: expected [0, 30.02, 0] within "
         "0.010000 degrees, found [0, 30, 0] (0.02"},
        {R"({"do": "expect-rotation", "object": "Posts/Post", "rotation": [0, 0, 0], "local": true, "tolerance": 0},
            {"do": "set-rotation", "object": "Posts", "rotation": [90, 0, 0]},
            {"do": "expect-rotation", "object": "Posts/Post", "rotation": [0, 0, 0]})",
         "FAIL step 3 (expect-rotation) Posts/Post rotation: expected [0, 0, 0] within 0.010000 "
         "degrees, found [90, 0, 0] (90 degrees off)"},
        {R"({"do": "expect-playing", "object": "Band", "clip": "horn"})",
         "FAIL step 1 (expect-playing) Band sound \"horn\" playing: expected true, found false"},
        {R"({"do": "expect-playing", "object": "Speaker", "playing": false})",
         "FAIL step 1 (expect-playing) Speaker sound \"hum\" playing: expected false, found true"},
        {R"({"do": "expect-count", "name": "Post", "count": 3})",
         "FAIL step 1 (expect-count) objects named \"Post\": expected 3, found 2"},
        {R"({"do": "expect-count", "tag": "Post", "active": false, "count": 0})",
         "FAIL step 1 (expect-count) inactive objects tagged \"Post\": expected 0, found 1"},
        {R"({"do": "expect-count", "template": "Marker", "count": 3})",
         "FAIL step 1 (expect-count) objects named \"Marker\" (copies of Marker): expected 3, "
         "found 2"},
        {R"({"do": "expect-quit"})",
         "FAIL step 1 (expect-quit) quit requested: expected true, found false"},
        {R"({"do": "expect-active", "object": "Story/Panel", "self": true})",
         "FAIL step 1 (expect-active) Story/Panel active itself: expected true, found false"},
        {R"({"do": "set-active", "object": "Story", "active": false},
            {"do": "expect-active", "object": "Posts/Post", "active": false, "self": true})",
         "FAIL step 2 (expect-active) Posts/Post active itself: expected false, found true"},
        {R"({"do": "expect-sleep-timeout", "value": "never"})",
         "FAIL step 1 (expect-sleep-timeout) screen sleep timeout: expected never, found system"},
        {R"({"do": "expect-sleep-timeout", "value": 30})",
         "FAIL step 1 (expect-sleep-timeout) screen sleep timeout: expected 30 s, found system"},
        // Start has not run before the first frame, nor after a start without starts.
        {R"({"do": "expect-active", "object": "Story/Panel"})",
         "FAIL step 1 (expect-active) Story/Panel active: expected true, found false"},
        {R"({"do": "advance", "frames": 1}, {"do": "start-scene", "scene": "Order", "starts": false},
            {"do": "expect-active", "object": "Story/Panel"})",
         "FAIL step 3 (expect-active) Story/Panel active: expected true, found false"},
    };
    for (const Case& c : cases) {
        // Adds the steps to the report of a failed check, as the checks below are the same lines
        // for every case.
        SCOPED_TRACE(c.steps);
        Outcome o = runSteps(c.steps);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
        // The number before "passed" is left open, as an expectation may hold before the failing
        // one: the Posts/Post case passes its first. The single failure is fixed.
        EXPECT_NE(o.out.find(" passed, 1 failed\n"), std::string::npos) << o.out;
    }
}

// Covers steps that can't be carried out as written. Here a colon follows the step's name in
// brackets, where a wrong expectation would go on with its subject, so the two kinds can be told
// apart in the output.
TEST(ScenarioSteps, BadArgumentsStopTheRunNamingStepAndArgument) {
    // Most messages end in a newline, which fixes the whole line; the one for Ghost stops after
    // the template's name and leaves the reason open. Components count from 0, so with the 2
    // AudioSources of Band the numbers 0 and 1 are good and 2 is the first one refused. Band
    // without "clip" or "component" is refused as well, since the runner doesn't pick one of
    // several by itself.
    const Case cases[] = {
        {R"({"do": "set-rotation", "rotation": [0, 0, 0]})",
         "FAIL step 1 (set-rotation): needs \"object\"\n"},
        {R"({"do": "set-rotation", "object": "Nowhere/Arm", "rotation": [0, 0, 0]})",
         "FAIL step 1 (set-rotation): no object \"Nowhere/Arm\"\n"},
        {R"({"do": "set-rotation", "object": "Spinner", "rotation": [0, 1]})",
         "FAIL step 1 (set-rotation): \"rotation\" must be [x, y, z], found 2 values\n"},
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": 90})",
         "FAIL step 1 (expect-rotation): \"rotation\" must be [x, y, z], found not a list\n"},
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": [0, "90", 0]})",
         "FAIL step 1 (expect-rotation): \"rotation\" must be [x, y, z], found a value that is "
         "not a number\n"},
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": [0, 30, 0], "tolerance": -1})",
         "FAIL step 1 (expect-rotation): \"tolerance\" must be 0 or more\n"},
        {R"({"do": "expect-rotation", "object": "Spinner", "rotation": [0, 30, 0], "local": "yes"})",
         "FAIL step 1 (expect-rotation): \"local\" must be true or false\n"},
        {R"({"do": "expect-playing", "object": "Spinner"})",
         "FAIL step 1 (expect-playing): \"Spinner\" has no AudioSource\n"},
        {R"({"do": "expect-playing", "object": "Band"})",
         "FAIL step 1 (expect-playing): \"Band\" has 2 AudioSources; name one by \"clip\" or "
         "\"component\"\n"},
        {R"({"do": "expect-playing", "object": "Band", "component": 2})",
         "FAIL step 1 (expect-playing): \"component\" 2 is not one of the 2 AudioSources of "
         "\"Band\" (0 is the first)\n"},
        {R"({"do": "expect-playing", "object": "Band", "clip": "flute"})",
         "FAIL step 1 (expect-playing): no AudioSource of \"Band\" has clip \"flute\"\n"},
        {R"({"do": "expect-count", "count": 1})",
         "FAIL step 1 (expect-count): needs \"name\", \"tag\" or \"template\"\n"},
        {R"({"do": "expect-count", "name": "Post", "tag": "Post", "count": 1})",
         "FAIL step 1 (expect-count): give one of \"name\", \"tag\" or \"template\", not "
         "\"name\" and \"tag\"\n"},
        {R"({"do": "expect-count", "name": "Post"})",
         "FAIL step 1 (expect-count): needs \"count\"\n"},
        {R"({"do": "expect-count", "template": "Ghost", "count": 1})",
         "FAIL step 1 (expect-count): template \"Ghost\": "},
        {R"({"do": "start-scene", "scene": "Nowhere"})",
         "FAIL step 1 (start-scene): \"Nowhere\" is not in the scene list\n"},
        {R"({"do": "start-scene", "index": 5})",
         "FAIL step 1 (start-scene): no scene with build index 5 (the list has 2)\n"},
        {R"({"do": "restart-application", "scene": "Nowhere"})",
         "FAIL step 1 (restart-application): \"Nowhere\" is not in the scene list\n"},
        {R"({"do": "expect-sleep-timeout", "value": "sometimes"})",
         "FAIL step 1 (expect-sleep-timeout): \"value\" is whole seconds (0 or more), \"never\" "
         "or \"system\"\n"},
        {R"({"do": "expect-sleep-timeout", "value": -1})",
         "FAIL step 1 (expect-sleep-timeout): \"value\" is whole seconds (0 or more), \"never\" "
         "or \"system\"\n"},
        {R"({"do": "expect-quit", "quit": 1})",
         "FAIL step 1 (expect-quit): \"quit\" must be true or false\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Outcome o = runSteps(c.steps);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
        // A step with a bad argument counts as a failure of its own, and nothing has passed before
        // it as each case is a single step.
        EXPECT_NE(o.out.find("0 passed, 1 failed\n"), std::string::npos) << o.out;
    }
}

// Covers faults in the shape of the scenario, both in a step's keys and in the keys beside
// "steps". The first kind is reported with the step's number and name, the second with the file or
// the key it sits under, as no step is to blame.
TEST(ScenarioSteps, MalformedScenariosAreRefusedNamingTheStepAndKey) {
    // A case fills either the head or the steps and leaves the other empty, so the message can
    // come from one place alone.
    struct Malformed {
        const char* head;
        const char* steps;
        const char* message;
    };
    // 99999999999 is above 2147483647, the largest 32-bit int, and has to be refused and not cut
    // down to fit. The misspelt "frame" is reported as missing "seconds", not as an unknown key:
    // what a step needs is looked at first. With "frames" given, the step has what it needs, and
    // the stray "object" is then named as unknown.
    const Malformed cases[] = {
        {"", R"({"do": "advance", "frames": -5})",
         "FAIL step 1 (advance): \"frames\" must be 0 or more\n"},
        {"", R"({"do": "advance", "seconds": -1})",
         "FAIL step 1 (advance): \"seconds\" must be 0 or more\n"},
        {"", R"({"do": "advance", "frame": 5})", "FAIL step 1 (advance): needs \"seconds\"\n"},
        {"", R"({"do": "advance", "frames": 1, "object": "Spinner"})",
         "FAIL step 1 (advance): unknown key \"object\""},
        {"", R"({"do": "advance", "frames": 99999999999})",
         "FAIL step 1 (advance): \"frames\" must be a whole number from -2147483648 to "
         "2147483647\n"},
        {"", R"({"do": "set-pref", "key": "Score", "value": 99999999999})",
         "FAIL step 1 (set-pref): \"value\" must be a whole number that fits an int, or a text\n"},
        {"", R"({"do": "load-scene", "index": 7})",
         "FAIL step 1 (load-scene): no scene with build index 7 (the list has 2)\n"},
        {"", R"({"do": "load-scene", "index": "first"})",
         "FAIL step 1 (load-scene): \"index\" must be a whole number"},
        {R"("speed": 2, )", "", "scenario.json: unknown key \"speed\""},
        {R"("prefs": [1, 2], )", "", "scenario.json: \"prefs\" must be an object"},
        {R"("prefs": {"Score": 99999999999}, )", "",
         "prefs: \"Score\" must be a whole number that fits an int, or a text"},
        {R"("frameTime": "fast", )", "", "scenario.json: \"frameTime\" must be a number\n"},
        {R"("scene": 1, )", "", "scenario.json: \"scene\" must be a text\n"},
    };
    for (const Malformed& c : cases) {
        // Joined because one of the two is empty in each case; either alone would leave some cases
        // without a trace.
        SCOPED_TRACE(std::string(c.head) + c.steps);
        Outcome o = runSteps(c.steps, c.head);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
        // A fault outside the steps counts as one failure too, so the closing line has the same
        // form for both kinds.
        EXPECT_NE(o.out.find("0 passed, 1 failed\n"), std::string::npos) << o.out;
    }
}

// What the services look like from inside the run, noted by a step of this test.
struct Seen {
    // Starts at a value other than the ViaCarrier the test expects, so a note that was never
    // filled in can't pass for a good one.
    NetworkReachability network = NetworkReachability::ViaLocalArea;
    std::string answer;
};
// The step below is registered outside any test and captures nothing, so its notes reach the test
// through this shared list. As a static inside a function it is made on first use, whatever the
// order in which other globals are set up. It outlives a single test, so a test has to clear it
// before its run.
std::vector<Seen>& seen() {
    static std::vector<Seen> notes;
    return notes;
}

// Makes the step known to the runner by name, so that a scenario can look at the services from
// inside a run, where the test itself has no access to them.
GS_SCENARIO_STEP("note-services", [](ScenarioRun& run, const StepArgs&) {
    Seen s;
    s.network = run.network().state();
    Http& http = run.app().http();
    // The order matters: start gives the id, poll lets the request move on, and take asks for the
    // result under that id. One poll has to be enough for an answer served by the scenario.
    HttpRequestId id = http.start("http://127.0.0.1/news");
    http.poll();
    // With no result yet the answer stays empty, and with a failed request it holds the error, so
    // a mismatch in the test shows which of these happened.
    if (auto result = http.take(id)) s.answer = result->ok() ? result->body : result->error;
    seen().push_back(s);
});

TEST(ScenarioSteps, RestartKeepsNetworkStateAndServedAnswers) {
    seen().clear();
    // The answer and the network state are set before the restart and noted after it, so the note
    // is taken from the new application.
    Outcome o = runSteps(R"({"do": "serve-http", "url": "http://127.0.0.1/news", "body": "hi"},
                            {"do": "set-network", "state": "carrier"},
                            {"do": "restart-application"},
                            {"do": "note-services"})");
    EXPECT_EQ(o.status, 0) << o.out;
    // Stops the test if the step did not run exactly once, as reading the first note of an empty
    // list below would be undefined.
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].network, NetworkReachability::ViaCarrier);
    EXPECT_EQ(seen()[0].answer, "hi");
}

TEST(ScenarioSteps, RestartHandsTheOldApplicationToTheFrontEndFirst) {
    // Both lists are filled by the hooks while the scenario runs. They are captured by reference,
    // which holds because runSteps returns before they go out of scope.
    std::vector<std::string> calls;
    std::vector<Application*> apps;
    ScenarioHooks hooks;
    hooks.beforeStart = [&](Application& app) {
        // Notes the number of root objects at the moment of the call, which tells whether the
        // scene has been loaded yet.
        calls.push_back("start " + std::to_string(app.world().roots().size()));
        apps.push_back(&app);
    };
    hooks.restarting = [&](Application& app) {
        // The last application noted is the one running now, so "current" means the hook got the
        // old application before a new one was announced. The pointers are compared and not
        // followed.
        calls.push_back(std::string("restarting ") + (&app == apps.back() ? "current" : "other"));
    };
    Outcome o = runSteps(
        R"({"do": "restart-application"}, {"do": "expect-scene", "scene": "Order"})", "", hooks);
    EXPECT_EQ(o.status, 0) << o.out;
    // Each start is before the scene loads: no objects yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "restarting current", "start 0"}));

    // A front end that sets beforeStart but not restarting is refused a restart. One with no hooks
    // at all can restart, as the test before this one does.
    ScenarioHooks startOnly;
    startOnly.beforeStart = [](Application&) {};
    o = runSteps(R"({"do": "restart-application"})", "", startOnly);
    EXPECT_NE(o.out.find("FAIL step 1 (restart-application): this front end cannot restart the "
                         "application\n"),
              std::string::npos)
        << o.out;
}

} // namespace
} // namespace gs
