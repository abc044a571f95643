// Scenario steps on the application: its quit request, its screen sleep timeout and a
// restart of the game on the same progress store.

#include "app/core/scenario.h"
#include "runtime/content.h"

namespace gs {
namespace {

// The way back from timeoutOf, for messages: 30 becomes "30 s", while the two special values get
// the words a scenario uses.
std::string timeoutText(int timeout) {
    if (timeout == SleepTimeout::NeverSleep) return "never";
    if (timeout == SleepTimeout::SystemSetting) return "system";
    return std::to_string(timeout) + " s";
}

int timeoutOf(const StepArgs& step) {
    const auto& v = step.at("value");
    // A negative or fractional number falls through, equals neither word below and ends in the
    // error; comparing JSON of another type with a text is just false.
    if (v.is_number_integer() && v.get<int>() >= 0) return v.get<int>();
    if (v == "never") return SleepTimeout::NeverSleep;
    if (v == "system") return SleepTimeout::SystemSetting;
    throw StepError(step.where() + ": \"value\" is whole seconds (0 or more), \"never\" or "
                                   "\"system\"");
}

// Without "quit" the step expects that the application has asked to quit.
GS_SCENARIO_STEP("expect-quit", [](ScenarioRun& run, const StepArgs& step) {
    bool want = step.flag("quit", true);
    bool found = run.app().quitRequested();
    run.expect(found == want, "quit requested", want ? "true" : "false", found ? "true" : "false");
});

GS_SCENARIO_STEP("expect-sleep-timeout", [](ScenarioRun& run, const StepArgs& step) {
    int want = timeoutOf(step);
    int found = run.app().sleepTimeout();
    run.expect(found == want, "screen sleep timeout", timeoutText(want), timeoutText(found));
});

GS_SCENARIO_STEP("restart-application", [](ScenarioRun& run, const StepArgs& step) {
    std::string scene = step.has("scene") ? step.text("scene") : std::string();
    // Asked of the running application before it is shut down, so a wrong name leaves it
    // untouched.
    if (!scene.empty() && run.app().content().buildIndex(scene) < 0)
        throw StepError(step.where() + ": \"" + scene + "\" is not in the scene list");
    // Afterwards run.app() is a different object, so references taken from the old one must not be
    // used.
    run.restart(scene);
});

} // namespace
} // namespace gs
