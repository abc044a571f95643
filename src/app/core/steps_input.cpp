// Scenario steps that play the player: pointer, keys, virtual buttons, on-screen sticks, the
// controls set whole, and taps on UI buttons.

#include "app/core/scenario.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/joystick.h"

#include <optional>
#include <string>

namespace gs {
namespace {

// Plays the player for a scenario by parsing a step's arguments and passing them to the running
// world's Input, or straight to a Joystick or Button component. Arguments are read before anything
// is changed, so a malformed step throws StepError and leaves the controls as they were. No step
// here advances a frame; frames have to be run by other steps for polled input to be seen.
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
    // The move comes first so that the pointer is let go at the given position; without "position"
    // it is released wherever it was last put.
    if (step.has("position")) input(run).movePointer(vec2(step, "position"));
    input(run).releasePointer();
});

Key key(const StepArgs& step) {
    std::string name = step.text("key");
    std::optional<Key> k = keyFromName(name);
    if (!k) throw StepError(step.where() + ": unknown key \"" + name + "\"");
    return *k;
}

// A missing value gives 0 without a range check, and both ends of the range are allowed: for
// "steer", -1 and 1 pass while 1.5 throws.
float within(const StepArgs& step, const char* name, float low, float high) {
    if (!step.has(name)) return 0;
    auto v = static_cast<float>(step.number(name));
    if (v < low || v > high)
        throw StepError(step.where() + ": \"" + name + "\" must be within " + std::to_string(low) +
                        " .. " + std::to_string(high));
    return v;
}

// The controls a "set-controls" step names; absent values are zero and buttons not held.
Controls controlsOf(const StepArgs& step, const Controls& before) {
    // Starts from fresh controls, not from `before`, so anything held by an earlier step and not
    // named again is let go.
    Controls c;
    if (step.has("move")) c.move = vec2(step, "move");
    if (step.has("look")) c.look = vec2(step, "look");
    c.steer = within(step, "steer", -1, 1);
    c.throttle = within(step, "throttle", 0, 1);
    c.brake = within(step, "brake", 0, 1);
    c.jump.held = step.has("jump") && step.flag("jump");
    c.fire.held = step.has("fire") && step.flag("fire");
    c.sprint.held = step.has("sprint") && step.flag("sprint");
    if (step.has("powers")) {
        const auto& powers = step.at("powers");
        auto bad = [&] {
            return StepError(step.where() + ": \"powers\" must list power numbers 1 .. " +
                             std::to_string(kPowerButtons));
        };
        if (!powers.is_array()) throw bad();
        for (const auto& p : powers) {
            // Anything but an integer becomes 0 and so fails the range check below with the same
            // message; even 2.0 is refused, since JSON holds it as a float.
            int n = p.is_number_integer() ? p.get<int>() : 0;
            if (n < 1 || n > static_cast<int>(kPowerButtons)) throw bad();
            // Power numbers start at 1 and the array at 0, so 3 sets powers[2]. Listing a number
            // twice changes nothing.
            c.powers[static_cast<std::size_t>(n - 1)].held = true;
        }
    }
    // Has to stay last: the edges come from comparing the held flags with `before`, so a flag set
    // after this call would get none.
    c.edgesFrom(before);
    return c;
}

GS_SCENARIO_STEP("press-key",
                 [](ScenarioRun& run, const StepArgs& step) { input(run).pressKey(key(step)); });

GS_SCENARIO_STEP("release-key",
                 [](ScenarioRun& run, const StepArgs& step) { input(run).releaseKey(key(step)); });

GS_SCENARIO_STEP("set-controls", [](ScenarioRun& run, const StepArgs& step) {
    Input& in = input(run);
    bool once = step.has("once") && step.flag("once");
    // The current controls are read as the "before" state while they are still in place, then
    // replaced as a whole. With "once" they hold for this frame, otherwise until released.
    in.setControls(controlsOf(step, in.controls()),
                   once ? ControlsHold::ThisFrame : ControlsHold::UntilReleased);
});

GS_SCENARIO_STEP("release-controls",
                 [](ScenarioRun& run, const StepArgs&) { input(run).releaseControls(); });

GS_SCENARIO_STEP("press-button", [](ScenarioRun& run, const StepArgs& step) {
    input(run).pressButton(step.text("button"));
});

GS_SCENARIO_STEP("release-button", [](ScenarioRun& run, const StepArgs& step) {
    input(run).releaseButton(step.text("button"));
});

GS_SCENARIO_STEP("set-joystick", [](ScenarioRun& run, const StepArgs& step) {
    GameObject* o = nullptr;
    // "tag" wins when both "tag" and "object" are given; the object path is then not read.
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
    auto& button = run.carried<Button>(step, "Button");
    bool want = step.has("taken") ? step.flag("taken") : true;
    // Tapped exactly once and the answer kept, because a tap acts on the button. A refusal passes
    // when the step says "taken": false.
    bool taken = button.tap();
    run.expect(taken == want, button.gameObject().path() + " taps", want ? "taken" : "refused",
               taken ? "taken" : "refused");
});

} // namespace
} // namespace gs
