// Scenario expectations on what the facilities and kits show: positions, animator states,
// sounds, switches and the selected UI object.

#include "app/core/scenario.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/particles.h"
#include "platform/ui.h"

#include <cmath>

namespace gs {
namespace {

// Reads the present state of a component or a world system and hands run.expect a verdict together
// with a label and the wanted and found texts. The steps advance no frame, so they judge what
// earlier steps left behind. A step that cannot be carried out, such as one naming a sound source
// ambiguously, throws StepError instead of reporting a mismatch. Play counts must match exactly
// when "count" is given and otherwise need only be 1 or more.
Animator& animatorOf(ScenarioRun& run, const StepArgs& step) {
    return run.carried<Animator>(step, "Animator");
}

GS_SCENARIO_STEP("expect-position", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    Vec3 want = step.vec3("position");
    bool local = step.has("local") && step.flag("local");
    Vec3 found = local ? o.transform().localPosition() : o.transform().position();
    double tolerance = step.number("tolerance", 0.01);
    // The tolerance bounds the straight-line distance, not each axis: being 0.008 off on both x
    // and y is about 0.0113 away and fails the default 0.01.
    run.expect(distance(found, want) <= tolerance,
               o.path() + (local ? " local position" : " position"),
               vec3Text(want) + " within " + std::to_string(tolerance), vec3Text(found));
});

GS_SCENARIO_STEP("expect-animator-state", [](ScenarioRun& run, const StepArgs& step) {
    Animator& a = animatorOf(run, step);
    run.expect(a.currentState() == step.text("state"), a.gameObject().path() + " animator state",
               "\"" + step.text("state") + "\"", "\"" + a.currentState() + "\"");
});

GS_SCENARIO_STEP("expect-animator-played", [](ScenarioRun& run, const StepArgs& step) {
    Animator& a = animatorOf(run, step);
    int found = a.playCount(step.text("state"));
    // The presence of "count" picks the comparison, so "count": 0 asserts that the state was never
    // played, while leaving it out asks for at least one play. The default of 1 below plays no
    // part in the verdict.
    bool exact = step.has("count");
    int want = step.integer("count", 1);
    run.expect(exact ? found == want : found >= 1,
               a.gameObject().path() + " plays of \"" + step.text("state") + "\"",
               exact ? std::to_string(want) : "at least 1", std::to_string(found));
});

GS_SCENARIO_STEP("expect-sound-played", [](ScenarioRun& run, const StepArgs& step) {
    // The object is optional and goes to playCount as plain text. It is not looked up through
    // run.object, so a misspelt path is not reported here as an unknown object.
    std::string object = step.has("object") ? step.text("object") : std::string();
    int found = AudioSystem::of(run.app().world()).playCount(step.text("clip"), object);
    bool exact = step.has("count");
    int want = step.integer("count", 1);
    run.expect(exact ? found == want : found >= 1,
               "plays of \"" + step.text("clip") + "\"" + (object.empty() ? "" : " on " + object),
               exact ? std::to_string(want) : "at least 1", std::to_string(found));
});

// The sound source on the object: the only one, or the one named by "clip" or by its
// "component" index among the object's sources.
AudioSource& sourceOf(ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    std::vector<AudioSource*> sources = o.getComponents<AudioSource>();
    // Kept as text because two of the error messages below quote it.
    std::string count = std::to_string(sources.size());
    if (sources.empty())
        throw StepError(step.where() + ": \"" + o.path() + "\" has no AudioSource");
    // "component" is tried before "clip", so when both are given the index decides and the clip is
    // ignored.
    if (step.has("component")) {
        int index = step.integer("component");
        // Checked while still signed, so a negative index is caught before the cast to size_t.
        // With two sources, 0 and 1 are accepted and 2 throws.
        if (index < 0 || index >= static_cast<int>(sources.size()))
            throw StepError(step.where() + ": \"component\" " + std::to_string(index) +
                            " is not one of the " + count + " AudioSources of \"" + o.path() +
                            "\" (0 is the first)");
        return *sources[static_cast<size_t>(index)];
    }
    if (step.has("clip")) {
        std::string clip = step.text("clip");
        // The first source with the clip wins; when several share one, the later ones can be
        // reached only by "component".
        for (AudioSource* s : sources)
            if (s->clip == clip) return *s;
        throw StepError(step.where() + ": no AudioSource of \"" + o.path() + "\" has clip \"" +
                        clip + "\"");
    }
    // With nothing to tell them apart, several sources are an error rather than a silent choice of
    // the first. Past this check there is exactly one, so front() is valid.
    if (sources.size() > 1)
        throw StepError(step.where() + ": \"" + o.path() + "\" has " + count +
                        " AudioSources; name one by \"clip\" or \"component\"");
    return *sources.front();
}

GS_SCENARIO_STEP("expect-playing", [](ScenarioRun& run, const StepArgs& step) {
    AudioSource& s = sourceOf(run, step);
    bool want = step.flag("playing", true);
    bool found = s.isPlaying();
    run.expect(found == want,
               s.gameObject().path() + " sound" + (s.clip.empty() ? "" : " \"" + s.clip + "\"") +
                   " playing",
               want ? "true" : "false", found ? "true" : "false");
});

GS_SCENARIO_STEP("expect-listener-volume", [](ScenarioRun& run, const StepArgs& step) {
    float found = AudioListener::volume(run.app().world());
    float want = static_cast<float>(step.number("value"));
    // The wanted value is narrowed to float like the found one, and a small margin absorbs
    // rounding: for 0.8, a volume of 0.80005 passes and 0.8002 fails.
    run.expect(std::fabs(found - want) <= 1e-4f, "listener volume", std::to_string(want),
               std::to_string(found));
});

GS_SCENARIO_STEP("expect-enabled", [](ScenarioRun& run, const StepArgs& step) {
    Component& c = run.component(step.text("object"), step.text("component"));
    // The enabled switch belongs to Behaviour, so a component of another kind stops the step here
    // instead of being compared.
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) throw StepError(step.where() + ": " + c.type().name + " has no enabled switch");
    bool want = step.has("enabled") ? step.flag("enabled") : true;
    run.expect(b->enabled() == want, c.gameObject().path() + " " + c.type().name + " enabled",
               want ? "true" : "false", b->enabled() ? "true" : "false");
});

GS_SCENARIO_STEP("expect-selected", [](ScenarioRun& run, const StepArgs& step) {
    // No selection is turned into the text "none", so leaving out "object" asserts that nothing is
    // selected. The comparison is on text, so "object" must be spelled exactly as path() gives it.
    GameObject* s = UiSystem::of(run.app().world()).selected();
    std::string found = s ? s->path() : "none";
    std::string want = step.has("object") ? step.text("object") : "none";
    run.expect(found == want, "selected UI object", want, found);
});

GS_SCENARIO_STEP("expect-particles-playing", [](ScenarioRun& run, const StepArgs& step) {
    auto& p = run.carried<ParticleSystem>(step, "ParticleSystem");
    // Without "playing" the step expects the particles to be running; give false to assert that
    // they have stopped.
    bool want = step.has("playing") ? step.flag("playing") : true;
    run.expect(p.isPlaying() == want, p.gameObject().path() + " particles playing",
               want ? "true" : "false", p.isPlaying() ? "true" : "false");
});

} // namespace
} // namespace gs
