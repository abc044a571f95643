// Scenario steps for hits and contacts that tests of receivers need without aiming real
// bodies at each other: damage to a body, particle hits on an object, and trigger entries
// delivered as the physics step delivers them.

#include "app/core/scenario.h"
#include "platform/character_health.h"
#include "platform/status.h"

#include <string>
#include <vector>

namespace gs {
namespace {

// The objects named by "by": one path or a list of paths.
std::vector<GameObject*> objectsBy(ScenarioRun& run, const StepArgs& step) {
    std::vector<GameObject*> out;
    const nlohmann::json& by = step.at("by");
    if (by.is_string()) return {&run.object(by.get<std::string>())};
    if (!by.is_array() || by.empty())
        throw StepError(step.where() + ": \"by\" must be an object path or a list of them");
    for (const auto& path : by) {
        if (!path.is_string())
            throw StepError(step.where() + ": \"by\" lists something that is not a path");
        out.push_back(&run.object(path.get<std::string>()));
    }
    return out;
}

int timesOf(const StepArgs& step) {
    int times = step.integer("count", 1);
    if (times < 1) throw StepError(step.where() + ": \"count\" must be 1 or more");
    return times;
}

// Calls the hook on every enabled component of `receiver` that has it, told `other`.
int deliver(GameObject& receiver, GameObject& other,
            ComponentHooks::WithOther ComponentHooks::*hook) {
    int told = 0;
    std::vector<Ref<Component>> listeners;
    for (const auto& c : receiver.components())
        if (c->type().hooks.*hook) listeners.emplace_back(c.get());
    for (const Ref<Component>& r : listeners) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !receiver.activeInHierarchy()) continue;
        (c->type().hooks.*hook)(*c, other);
        ++told;
    }
    return told;
}

GS_SCENARIO_STEP("damage", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& o = run.object(step.text("object"));
    double amount = step.number("amount");
    if (auto* health = o.getComponent<CharacterHealth>()) {
        health->takeDamage(static_cast<float>(amount));
        return;
    }
    if (auto* status = o.getComponent<Status>()) {
        status->applyDamage(static_cast<int>(amount));
        return;
    }
    throw StepError(step.where() + ": \"" + o.path() +
                    "\" carries neither a character health nor a status");
});

GS_SCENARIO_STEP("particle-hits", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& target = run.object(step.text("object"));
    GameObject& from = step.has("from") ? run.object(step.text("from")) : target;
    int times = timesOf(step);
    for (int i = 0; i < times; ++i)
        if (deliver(target, from, &ComponentHooks::onParticleCollision) == 0)
            throw StepError(step.where() + ": nothing on \"" + target.path() +
                            "\" answers particle hits");
});

GS_SCENARIO_STEP("touch", [](ScenarioRun& run, const StepArgs& step) {
    GameObject& trigger = run.object(step.text("object"));
    std::vector<GameObject*> bodies = objectsBy(run, step);
    int times = timesOf(step);
    for (int i = 0; i < times; ++i)
        for (GameObject* body : bodies) {
            deliver(trigger, *body, &ComponentHooks::onTriggerEnter);
            deliver(*body, trigger, &ComponentHooks::onTriggerEnter);
        }
});

} // namespace
} // namespace gs
