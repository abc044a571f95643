/*
 * Keeps the table of step handlers by name, checks the arguments a step gives and carries out what
 * handlers ask of a run: frames, served answers, a restart, lookups. Handlers enter the table
 * through addStep() and are found by findStep(). They read their step through StepArgs, whose
 * typed getters go through at() and so note the keys read; checkAllUsed() therefore has to come
 * after the handler. Bad arguments and failed lookups leave as StepError, with the step's place in
 * the text.
 */
#include "app/core/scenario.h"

#include "platform/describe.h"
#include "platform/object.h"
#include "runtime/content.h"
#include "runtime/scene_loader.h"
#include "runtime/world_impl.h"

#include <cstdint>
#include <limits>
#include <map>
#include <sstream>

namespace gs {

namespace {
std::map<std::string, StepHandler, std::less<>>& registry() {
    // Built on first use, since GS_SCENARIO_STEP calls addStep() while the statics of other source
    // files are being set up, in an order that is not fixed.
    static std::map<std::string, StepHandler, std::less<>> steps;
    return steps;
}
} // namespace

bool wholeNumberFits(const nlohmann::json& v) {
    // Unsigned comes first: read as signed, 18446744073709551615 would turn into -1 and pass as
    // fitting. A value such as 3.0 is a float to the JSON library and gives false.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

namespace scenario {
bool addStep(std::string name, StepHandler handler) {
    // A second step under the same name replaces the first. The result gives the macro's static
    // something to be initialised with.
    registry()[std::move(name)] = std::move(handler);
    return true;
}
const StepHandler* findStep(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}
std::vector<std::string> stepNames() {
    std::vector<std::string> out;
    for (auto& [name, h] : registry())
        out.push_back(name);
    return out;
}
} // namespace scenario

void StepArgs::checkAllUsed() const {
    if (allUsed_ || !j_.is_object()) return;
    for (const auto& [key, value] : j_.items())
        if (!used_.contains(key))
            throw StepError(where_ + ": unknown key \"" + key +
                            "\" (misspelt, or not used with "
                            "the other keys given)");
}

const nlohmann::json& StepArgs::at(const char* key) const {
    // Noted even when the key is missing. The contains() check must stay ahead of [], which on a
    // constant JSON object needs the key to exist.
    used_.insert(key);
    if (!j_.contains(key)) throw StepError(where_ + ": needs \"" + key + "\"");
    return j_[key];
}

std::string StepArgs::text(const char* key) const {
    const auto& v = at(key);
    if (!v.is_string()) throw StepError(where_ + ": \"" + key + "\" must be a text");
    return v.get<std::string>();
}

double StepArgs::number(const char* key) const {
    const auto& v = at(key);
    if (!v.is_number()) throw StepError(where_ + ": \"" + key + "\" must be a number");
    return v.get<double>();
}

double StepArgs::number(const char* key, double fallback) const {
    return has(key) ? number(key) : fallback;
}

int StepArgs::integer(const char* key) const {
    const auto& v = at(key);
    if (!v.is_number_integer() || !wholeNumberFits(v))
        throw StepError(where_ + ": \"" + key + "\" must be a whole number from " +
                        std::to_string(std::numeric_limits<int>::min()) + " to " +
                        std::to_string(std::numeric_limits<int>::max()));
    return v.get<int>();
}

int StepArgs::integer(const char* key, int fallback) const {
    return has(key) ? integer(key) : fallback;
}

bool StepArgs::flag(const char* key) const {
    const auto& v = at(key);
    if (!v.is_boolean()) throw StepError(where_ + ": \"" + key + "\" must be true or false");
    return v.get<bool>();
}

Vec3 StepArgs::vec3(const char* key) const {
    const auto& v = at(key);
    std::string problem;
    if (!v.is_array())
        problem = "not a list";
    else if (v.size() != 3)
        problem = std::to_string(v.size()) + (v.size() == 1 ? " value" : " values");
    else
        for (const auto& e : v)
            if (!e.is_number()) problem = "a value that is not a number";
    if (!problem.empty())
        throw StepError(where_ + ": \"" + key + "\" must be [x, y, z], found " + problem);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void ScenarioRun::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        app_->frame(frameTime_);
}

void ScenarioRun::advanceSeconds(double seconds) {
    // Whole frames; the last partial frame counts as one more.
    int frames = static_cast<int>(seconds / frameTime_ + 0.5 - 1e-9);
    if (frames < 1 && seconds > 0) frames = 1;
    advanceFrames(frames);
}

void ScenarioRun::serve(std::string url, FakeAnswer answer) {
    // The service is handed both before the moves below empty them.
    http_->serve(url, answer);
    served_.emplace_back(std::move(url), std::move(answer));
}

void ScenarioRun::restart(const std::string& scene) {
    // Calling an empty std::function would throw std::bad_function_call, which does not name the
    // step.
    if (!restart_) throw StepError(currentStep_ + ": this run cannot restart the application");
    restart_(scene);
}

std::string vec3Text(Vec3 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

std::string ScenarioRun::templateRootName(const StepArgs& step, const std::string& templateName) {
    World& w = app_->world();
    try {
        return loadTemplate(worldImpl(w), w.app().content(), templateName).root->name();
    } catch (const ContentError& e) {
        throw StepError(step.where() + ": template \"" + templateName + "\": " + e.what());
    }
}

GameObject& ScenarioRun::object(const std::string& path) {
    GameObject* o = app_->world().findByPath(path);
    if (!o) throw StepError(currentStep_ + ": no object \"" + path + "\"");
    return *o;
}

Component& ScenarioRun::component(const std::string& path, const std::string& type) {
    GameObject& o = object(path);
    // The first component whose type name equals `type` exactly is taken.
    for (const auto& c : o.components())
        if (c->type().name == type) return *c;
    throw StepError(currentStep_ + ": \"" + path + "\" has no component " + type);
}

} // namespace gs
