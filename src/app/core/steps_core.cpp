// The scenario steps of the runtime itself: time, calls, fields, static values, objects,
// scenes, the progress store and the log.

#include "app/core/scenario.h"
#include "platform/describe.h"
#include "platform/statics.h"
#include "runtime/scene_loader.h"
#include "runtime/value_json.h"
#include "runtime/world_impl.h"

#include <cmath>

namespace gs {
namespace {

// Gives the JSON reader its two lookups, objects by path and templates by name. The lambdas refer
// to the current world, so the context must not be kept across a restart.
JsonValueContext contextOf(ScenarioRun& run) {
    World& w = run.app().world();
    return {[&w](const std::string& path) { return w.findByPath(path); },
            [&w](const std::string& name) {
                return loadTemplate(worldImpl(w), w.app().content(), name);
            }};
}

// The wanted type comes from the caller, usually the field's declaration, so the value arrives in
// the kind it will be stored in or compared with. A value that does not convert ends the step with
// the reader's reason.
Value parse(ScenarioRun& run, const StepArgs& step, const FieldType& type, const char* key) {
    Value v;
    std::string why;
    if (!valueFromJson(step.at(key), type, contextOf(run), v, why))
        throw StepError(step.where() + ": \"" + key + "\": " + why);
    return v;
}

// No value, or a reference to nothing (what `null` means for a reference field).
bool nothing(const Value& v) {
    // A value can hold a reference that points nowhere and so not be empty itself, which is why
    // the reference kinds are asked first.
    if (auto* r = v.as<Ref<GameObject>>()) return !*r;
    if (auto* r = v.as<Ref<Component>>()) return !*r;
    if (auto* t = v.as<Template>()) return !*t;
    return v.empty();
}

// Equal, with floats (also inside vectors and lists) within 1e-4; `null` matches an empty
// reference.
bool same(const Value& a, const Value& b) {
    // Settled first: two nothings are equal, and nothing never equals something. Below this line
    // both sides hold a value.
    if (b.empty() || a.empty()) return nothing(a) && nothing(b);
    auto close = [](float x, float y) {
        // The margin grows with the second argument but not below 1: 200 allows 0.02, while 0.5
        // allows 0.0001. Callers pass the expected value second.
        return std::fabs(x - y) <= 1e-4f * std::max(1.0f, std::fabs(y));
    };
    // `y` is null when the kinds differ, which makes the values unequal before it is dereferenced.
    // The vector cases work the same way.
    if (auto* x = a.as<float>()) {
        auto* y = b.as<float>();
        return y && close(*x, *y);
    }
    if (auto* x = a.as<Vec2>()) {
        auto* y = b.as<Vec2>();
        return y && close(x->x, y->x) && close(x->y, y->y);
    }
    if (auto* x = a.as<Vec3>()) {
        auto* y = b.as<Vec3>();
        return y && close(x->x, y->x) && close(x->y, y->y) && close(x->z, y->z);
    }
    if (auto* x = a.as<ValueList>()) {
        auto* y = b.as<ValueList>();
        // Lengths are compared first, so the loop can index both lists. Elements go through same()
        // again, which brings the margin to floats inside nested lists.
        if (!y || x->size() != y->size()) return false;
        for (size_t i = 0; i < x->size(); ++i)
            if (!same((*x)[i], (*y)[i])) return false;
        return true;
    }
    // Kinds not handled above must match exactly.
    return a == b;
}

// Hands back the component through `c` because FieldInfo describes the type only, and its get and
// set need the object to work on.
const FieldInfo& fieldOf(ScenarioRun& run, const StepArgs& step, Component*& c) {
    c = &run.component(step.text("object"), step.text("component"));
    const FieldInfo* f = c->type().field(step.text("field"));
    if (!f)
        throw StepError(step.where() + ": " + c->type().name + " has no field \"" +
                        step.text("field") + "\"");
    return *f;
}

// Static values are found by name alone, so this needs neither a run nor an object.
const StaticInfo& staticOf(const StepArgs& step) {
    const StaticInfo* s = statics::find(step.text("name"));
    if (!s) throw StepError(step.where() + ": no static value \"" + step.text("name") + "\"");
    return *s;
}

GS_SCENARIO_STEP("advance", [](ScenarioRun& run, const StepArgs& step) {
    // "frames" decides when it is present; "seconds" is read only without it. Zero is accepted for
    // both.
    if (step.has("frames")) {
        const int frames = step.integer("frames");
        if (frames < 0) throw StepError(step.where() + ": \"frames\" must be 0 or more");
        run.advanceFrames(frames);
    } else {
        const double seconds = step.number("seconds");
        if (!(seconds >= 0)) throw StepError(step.where() + ": \"seconds\" must be 0 or more");
        run.advanceSeconds(seconds);
    }
});

GS_SCENARIO_STEP("call", [](ScenarioRun& run, const StepArgs& step) {
    Component& c = run.component(step.text("object"), step.text("component"));
    const OperationInfo* op = c.type().operation(step.text("operation"));
    if (!op)
        throw StepError(step.where() + ": " + c.type().name + " has no operation \"" +
                        step.text("operation") + "\"");
    // Rejects an argument the operation would not use, instead of dropping it. Without one, an
    // operation that takes a number gets 0.
    if (step.has("argument") && !op->takesInt)
        throw StepError(step.where() + ": " + op->name + " takes no argument");
    op->call(c, step.integer("argument", 0));
});

GS_SCENARIO_STEP("set", [](ScenarioRun& run, const StepArgs& step) {
    Component* c = nullptr;
    const FieldInfo& f = fieldOf(run, step, c);
    // Two ways to fail: parse throws when the JSON does not convert to the field's type, and set
    // returns false when the field refuses the converted value.
    if (!f.set(*c, parse(run, step, f.type, "value")))
        throw StepError(step.where() + ": the value does not fit " + f.name);
});

GS_SCENARIO_STEP("set-static", [](ScenarioRun&, const StepArgs& step) {
    const StaticInfo& s = staticOf(step);
    Value v;
    std::string why;
    // The set runs only if the conversion worked. `why` stays empty when it is the set that
    // refused, and the message then leaves out the reason. The empty context offers no object or
    // template lookup.
    if (!valueFromJson(step.at("value"), s.type, {}, v, why) || !s.set(v))
        throw StepError(step.where() + ": the value does not fit " + s.name +
                        (why.empty() ? "" : ": " + why));
});

GS_SCENARIO_STEP("set-pref", [](ScenarioRun& run, const StepArgs& step) {
    const auto& v = step.at("value");
    // 3000000000 is an integer but does not fit, and as it is no text either it reaches the error.
    // Writes go through the application's view into the run's store, so they survive a restart.
    if (v.is_number_integer() && wholeNumberFits(v))
        run.app().prefs().setInt(step.text("key"), v.get<int>());
    else if (v.is_string())
        run.app().prefs().setString(step.text("key"), v.get<std::string>());
    else
        throw StepError(step.where() +
                        ": \"value\" must be a whole number that fits an int, or a text");
});

GS_SCENARIO_STEP("set-active", [](ScenarioRun& run, const StepArgs& step) {
    run.object(step.text("object")).setActive(step.flag("active"));
});

GS_SCENARIO_STEP("move", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    // Asking for a Vec3 makes parse throw on anything else, so the pointer used on the next line
    // is not null.
    Value v = parse(run, step, {FieldKind::Vec3}, "position");
    o.transform().setPosition(*v.as<Vec3>());
});

GS_SCENARIO_STEP("load-scene", [](ScenarioRun& run, const StepArgs& step) {
    if (step.has("index")) {
        const int index = step.integer("index");
        const auto count = static_cast<int>(run.app().content().scenes().size());
        // With three scenes, 0 to 2 are accepted. The range is tested here so the message can give
        // the length of the list.
        if (index < 0 || index >= count)
            throw StepError(step.where() + ": no scene with build index " + std::to_string(index) +
                            " (the list has " + std::to_string(count) + ")");
        run.app().world().loadScene(index);
    } else
        run.app().world().loadScene(step.text("scene"));
    // The step itself takes one frame, which counts towards the timing of the steps after it.
    run.advanceFrames(1);
});

GS_SCENARIO_STEP("expect-field", [](ScenarioRun& run, const StepArgs& step) {
    Component* c = nullptr;
    const FieldInfo& f = fieldOf(run, step, c);
    // Read with the field's own type, so that same() compares like with like.
    Value expected = parse(run, step, f.type, "value");
    Value found = f.get(*c);
    run.expect(same(found, expected), c->type().name + "." + f.name, expected.describe(),
               found.describe());
});

GS_SCENARIO_STEP("expect-static", [](ScenarioRun& run, const StepArgs& step) {
    const StaticInfo& s = staticOf(step);
    Value expected;
    std::string why;
    // A value that does not convert is a mistake in the scenario and ends the steps; only a
    // differing value is recorded as a failed expectation.
    if (!valueFromJson(step.at("value"), s.type, {}, expected, why))
        throw StepError(step.where() + ": \"value\": " + why);
    Value found = s.get();
    run.expect(same(found, expected), s.name, expected.describe(), found.describe());
});

// Active in the hierarchy, or with "self": true the object's own switch whatever its parents'.
GS_SCENARIO_STEP("expect-active", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    bool want = step.flag("active", true);
    bool self = step.flag("self", false);
    // An object switched on below a parent that is off is active by itself but not in the
    // hierarchy.
    bool found = self ? o.activeSelf() : o.activeInHierarchy();
    run.expect(found == want, o.path() + (self ? " active itself" : " active"),
               want ? "true" : "false", found ? "true" : "false");
});

GS_SCENARIO_STEP("expect-exists", [](ScenarioRun& run, const StepArgs& step) {
    bool want = step.has("exists") ? step.flag("exists") : true;
    // Asks the world directly, because run.object returns a reference and so cannot report
    // absence.
    bool found = run.app().world().findByPath(step.text("object")) != nullptr;
    run.expect(found == want, step.text("object") + " exists", want ? "true" : "false",
               found ? "true" : "false");
});

GS_SCENARIO_STEP("expect-tag", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    run.expect(o.tag() == step.text("tag"), o.path() + " tag", "\"" + step.text("tag") + "\"",
               "\"" + o.tag() + "\"");
});

GS_SCENARIO_STEP("expect-scene", [](ScenarioRun& run, const StepArgs& step) {
    const std::string& found = run.app().world().sceneName();
    run.expect(found == step.text("scene"), "scene", "\"" + step.text("scene") + "\"",
               "\"" + found + "\"");
});

GS_SCENARIO_STEP("expect-pref", [](ScenarioRun& run, const StepArgs& step) {
    std::string key = step.text("key");
    const auto& v = step.at("value");
    // The kind of the expected value chooses the getter: a number reads an int, a text reads a
    // string.
    if (v.is_number_integer() && wholeNumberFits(v)) {
        // "default" is what an absent key reads as. Expecting 0 therefore also passes for a key
        // never written, unless the step gives another default such as -1.
        int found = run.app().prefs().getInt(key, step.integer("default", 0));
        run.expect(found == v.get<int>(), "\"" + key + "\"", std::to_string(v.get<int>()),
                   std::to_string(found));
    } else if (v.is_string()) {
        std::string found = run.app().prefs().getString(key);
        run.expect(found == v.get<std::string>(), "\"" + key + "\"",
                   "\"" + v.get<std::string>() + "\"", "\"" + found + "\"");
    } else {
        throw StepError(step.where() +
                        ": \"value\" must be a whole number that fits an int, or a text");
    }
});

GS_SCENARIO_STEP("expect-log", [](ScenarioRun& run, const StepArgs& step) {
    bool want = step.has("present") ? step.flag("present") : true;
    bool found;
    std::string what;
    // With "prefix" the start of a line is enough, and "text" is then not read.
    if (step.has("prefix")) {
        what = "a line starting \"" + step.text("prefix") + "\"";
        found = run.log().containsPrefix(step.text("prefix"));
    } else {
        what = "the line \"" + step.text("text") + "\"";
        found = run.log().contains(step.text("text"));
    }
    // A line that should be absent but is there reads: expected no the line "x", found it.
    run.expect(found == want, "log", (want ? "" : "no ") + what, found ? "it" : "none");
});

GS_SCENARIO_STEP("expect-time-scale", [](ScenarioRun& run, const StepArgs& step) {
    float found = run.app().world().time().timeScale();
    float want = static_cast<float>(step.number("value"));
    // The margin is nearly all relative: a scale of 1 allows about 0.0001, while 0 allows only
    // 0.0000001, so a stopped clock must really be at zero.
    run.expect(std::fabs(found - want) <= 1e-7f + 1e-4f * want, "time scale", std::to_string(want),
               std::to_string(found));
});

} // namespace
} // namespace gs
