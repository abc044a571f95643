// Scenario steps for projectiles, effects and bodies: where the live copies of a template
// are, removing or retagging an object, a rigid body's velocity and the character kit's dead
// mark.

#include "app/core/scenario.h"
#include "platform/character_health.h"
#include "platform/rigidbody.h"
#include "runtime/content.h"
#include "runtime/world_impl.h"

namespace gs {
namespace {

double toleranceOf(const StepArgs& step) {
    double tolerance = step.number("tolerance", 0.01);
    if (tolerance < 0) throw StepError(step.where() + ": \"tolerance\" must be 0 or more");
    return tolerance;
}

// The live copies of a template (objects named as its root, templates left out); with
// "position" only those within "tolerance" (default 0.01) of it.
GS_SCENARIO_STEP("expect-copies", [](ScenarioRun& run, const StepArgs& step) {
    std::string name = run.templateRootName(step, step.text("template"));
    int want = step.integer("count");
    bool at = step.has("position");
    Vec3 where = at ? step.vec3("position") : Vec3{};
    double tolerance = toleranceOf(step);
    int found = 0;
    std::string positions;
    for (const auto& o : worldImpl(run.app().world()).objects) {
        if (o->isTemplate() || o->name() != name) continue;
        Vec3 p = o->transform().position();
        positions += (positions.empty() ? "" : ", ") + vec3Text(p);
        if (!at || distance(p, where) <= tolerance) ++found;
    }
    std::string what = "copies of " + step.text("template");
    if (at) what += " at " + vec3Text(where);
    run.expect(found == want, what, std::to_string(want),
               std::to_string(found) + (positions.empty() ? "" : " (live at " + positions + ")"));
});

// Removes the object (and its children) at the end of the next frame, as game code would.
GS_SCENARIO_STEP("destroy", [](ScenarioRun& run, const StepArgs& step) {
    run.app().world().destroy(run.object(step.text("object")));
});

// Gives the object another tag, as a level designer would, so a harmless object can stand in
// for a bullet or for water when it touches a body.
GS_SCENARIO_STEP("set-tag", [](ScenarioRun& run, const StepArgs& step) {
    std::string tag = step.text("tag");
    if (tag.empty()) throw StepError(step.where() + ": \"tag\" must not be empty");
    run.object(step.text("object")).setTag(tag);
});

Rigidbody& bodyOf(ScenarioRun& run, const StepArgs& step) {
    return run.carried<Rigidbody>(step, "Rigidbody");
}

GS_SCENARIO_STEP("set-velocity", [](ScenarioRun& run, const StepArgs& step) {
    bodyOf(run, step).velocity = step.vec3("velocity");
});

GS_SCENARIO_STEP("expect-velocity", [](ScenarioRun& run, const StepArgs& step) {
    Rigidbody& body = bodyOf(run, step);
    Vec3 want = step.vec3("velocity");
    double tolerance = toleranceOf(step);
    run.expect(distance(body.velocity, want) <= tolerance, body.gameObject().path() + " velocity",
               vec3Text(want) + " within " + std::to_string(tolerance), vec3Text(body.velocity));
});

// The character kit's dead mark on the body (robot, car, bus or enemy).
GS_SCENARIO_STEP("expect-dead", [](ScenarioRun& run, const StepArgs& step) {
    auto& health = run.carried<CharacterHealth>(step, "health (CharacterHealth)");
    bool want = step.flag("dead", true);
    run.expect(health.isDead() == want, health.gameObject().path() + " dead",
               want ? "true" : "false", health.isDead() ? "true" : "false");
});

} // namespace
} // namespace gs
