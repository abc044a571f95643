// Scenario steps that play the player: pointer, keys, virtual buttons, on-screen sticks and
// taps on UI buttons.

#include "app/core/scenario.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/joystick.h"

namespace gs {
namespace {

Vec2 vec2(const StepArgs& step, const char* key) {
    const auto& j = step.at(key);
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw StepError(step.where() + ": \"" + key + "\" must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

Input& input(ScenarioRun& run) {
    return Input::of(run.app().world());
}

GS_SCENARIO_STEP("press-pointer", [](ScenarioRun& run, const StepArgs& step) {
    input(run).pressPointer(vec2(step, "position"));
});

GS_SCENARIO_STEP("move-pointer", [](ScenarioRun& run, const StepArgs& step) {
    input(run).movePointer(vec2(step, "position"));
});

GS_SCENARIO_STEP("release-pointer", [](ScenarioRun& run, const StepArgs& step) {
    if (step.has("position")) input(run).movePointer(vec2(step, "position"));
    input(run).releasePointer();
});

GS_SCENARIO_STEP("press-key", [](ScenarioRun& run, const StepArgs& step) {
    input(run).pressKey(step.text("key"));
});

GS_SCENARIO_STEP("release-key", [](ScenarioRun& run, const StepArgs& step) {
    input(run).releaseKey(step.text("key"));
});

GS_SCENARIO_STEP("press-button", [](ScenarioRun& run, const StepArgs& step) {
    input(run).pressButton(step.text("button"));
});

GS_SCENARIO_STEP("release-button", [](ScenarioRun& run, const StepArgs& step) {
    input(run).releaseButton(step.text("button"));
});

GS_SCENARIO_STEP("set-joystick", [](ScenarioRun& run, const StepArgs& step) {
    GameObject* o = nullptr;
    if (step.has("tag")) {
        o = run.app().world().findWithTag(step.text("tag"));
        if (!o)
            throw StepError(step.where() + ": no active object tagged \"" + step.text("tag") +
                            "\"");
    } else {
        o = &run.object(step.text("object"));
    }
    auto* stick = o->getComponent<Joystick>();
    if (!stick) throw StepError(step.where() + ": \"" + o->path() + "\" has no Joystick");
    stick->setDirection(vec2(step, "direction"));
});

GS_SCENARIO_STEP("tap-ui-button", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    auto* button = o.getComponent<Button>();
    if (!button) throw StepError(step.where() + ": \"" + o.path() + "\" has no Button");
    bool want = step.has("taken") ? step.flag("taken") : true;
    bool taken = button->tap();
    run.expect(taken == want, o.path() + " taps", want ? "taken" : "refused",
               taken ? "taken" : "refused");
});

} // namespace
} // namespace gs
