// Scenario steps for projectiles, effects and bodies: where the live copies of a template
// are, removing an object, a rigid body's velocity and the character kit's dead mark.

#include "app/core/scenario.h"
#include "platform/character_health.h"
#include "platform/rigidbody.h"
#include "runtime/content.h"
#include "runtime/scene_loader.h"
#include "runtime/world_impl.h"

#include <sstream>

namespace gs {
namespace {

std::string text(Vec3 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

double toleranceOf(const StepArgs& step) {
    double tolerance = step.number("tolerance", 0.01);
    if (tolerance < 0) throw StepError(step.where() + ": \"tolerance\" must be 0 or more");
    return tolerance;
}

std::string rootNameOf(ScenarioRun& run, const StepArgs& step) {
    World& w = run.app().world();
    std::string name = step.text("template");
    try {
        return loadTemplate(worldImpl(w), w.app().content(), name).root->name();
    } catch (const ContentError& e) {
        throw StepError(step.where() + ": template \"" + name + "\": " + e.what());
    }
}

// The live copies of a template (objects named as its root, templates left out); with
// "position" only those within "tolerance" (default 0.01) of it.
GS_SCENARIO_STEP("expect-copies", [](ScenarioRun& run, const StepArgs& step) {
    std::string name = rootNameOf(run, step);
    int want = step.integer("count");
    bool at = step.has("position");
    Vec3 where = at ? step.vec3("position") : Vec3{};
    double tolerance = toleranceOf(step);
    int found = 0;
    std::string positions;
    for (const auto& o : worldImpl(run.app().world()).objects) {
        if (o->isTemplate() || o->name() != name) continue;
        Vec3 p = o->transform().position();
        positions += (positions.empty() ? "" : ", ") + text(p);
        if (!at || distance(p, where) <= tolerance) ++found;
    }
    std::string what = "copies of " + step.text("template");
    if (at) what += " at " + text(where);
    run.expect(found == want, what, std::to_string(want),
               std::to_string(found) + (positions.empty() ? "" : " (live at " + positions + ")"));
});

// Removes the object (and its children) at the end of the next frame, as game code would.
GS_SCENARIO_STEP("destroy", [](ScenarioRun& run, const StepArgs& step) {
    run.app().world().destroy(run.object(step.text("object")));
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
               text(want) + " within " + std::to_string(tolerance), text(body.velocity));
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
