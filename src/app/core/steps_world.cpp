// Scenario steps on the world as a whole: how many objects live, and a scene started without
// running a frame.

#include "app/core/scenario.h"
#include "runtime/content.h"
#include "runtime/world_impl.h"

namespace gs {

// Loads and wakes a scene at once (defined with the application's start).
void loadSceneImmediately(WorldImpl& w, const std::string& name);

namespace {

// Objects are told apart by exactly one of name, tag or template.
struct CountKey {
    const char* key = nullptr;
    std::string value;
};

CountKey countKeyOf(const StepArgs& step) {
    CountKey found;
    for (const char* key : {"name", "tag", "template"}) {
        if (!step.has(key)) continue;
        if (found.key)
            throw StepError(step.where() +
                            ": give one of \"name\", \"tag\" or \"template\", not \"" + found.key +
                            "\" and \"" + key + "\"");
        found = {key, step.text(key)};
    }
    if (!found.key) throw StepError(step.where() + ": needs \"name\", \"tag\" or \"template\"");
    return found;
}

// The name copies of a template carry: its root's.
GS_SCENARIO_STEP("expect-count", [](ScenarioRun& run, const StepArgs& step) {
    CountKey by = countKeyOf(step);
    int want = step.integer("count");
    bool templates = step.flag("templates", false);
    bool onlyActive = step.has("active");
    bool active = step.flag("active", true);
    bool byTag = by.key == std::string_view("tag");
    std::string name =
        by.key == std::string_view("template") ? run.templateRootName(step, by.value) : by.value;
    int found = 0;
    for (const auto& o : worldImpl(run.app().world()).objects) {
        if (o->isTemplate() && !templates) continue;
        if (onlyActive && o->activeInHierarchy() != active) continue;
        if ((byTag ? o->tag() : o->name()) == name) ++found;
    }
    std::string what = std::string(onlyActive ? (active ? "active " : "inactive ") : "") +
                       "objects " + (byTag ? "tagged" : "named") + " \"" + name + "\"";
    if (by.key == std::string_view("template")) what += " (copies of " + by.value + ")";
    run.expect(found == want, what, std::to_string(want), std::to_string(found));
});

std::string sceneOf(ScenarioRun& run, const StepArgs& step) {
    const auto& scenes = run.app().content().scenes();
    if (step.has("index")) {
        int index = step.integer("index");
        if (index < 0 || index >= static_cast<int>(scenes.size()))
            throw StepError(step.where() + ": no scene with build index " + std::to_string(index) +
                            " (the list has " + std::to_string(scenes.size()) + ")");
        return scenes[static_cast<size_t>(index)];
    }
    std::string name = step.text("scene");
    if (run.app().content().buildIndex(name) < 0)
        throw StepError(step.where() + ": \"" + name + "\" is not in the scene list");
    return name;
}

// The scene replaces the running one now: its objects are built and wake (Awake, then
// OnEnable, object by object in file order), then the queued Start calls run unless
// "starts" is false. No frame runs.
GS_SCENARIO_STEP("start-scene", [](ScenarioRun& run, const StepArgs& step) {
    std::string scene = sceneOf(run, step);
    bool starts = step.flag("starts", true);
    WorldImpl& w = worldImpl(run.app().world());
    try {
        loadSceneImmediately(w, scene);
    } catch (const ContentError& e) {
        throw StepError(step.where() + ": \"" + scene + "\" not loaded:\n" + e.what());
    }
    if (starts) w.flushStarts();
});

// The Start calls that are due run now, without a frame.
GS_SCENARIO_STEP("run-starts", [](ScenarioRun& run, const StepArgs&) {
    worldImpl(run.app().world()).flushStarts();
});

} // namespace
} // namespace gs
