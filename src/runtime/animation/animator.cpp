/*
 * Keeps the named parameters and the current state name of an animator, and logs each request to
 * play a state. The setters and getters share two map helpers, so a name that was never set reads
 * as false or zero. Parameters do not drive states here: current_ changes only through Awake and
 * play.
 */
#include "platform/animator.h"

#include "platform/world.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(Animator);

namespace {
// Reading an unknown name gives the fallback and adds no entry to the map.
template <class V, class M>
V lookup(const M& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
template <class V, class M>
void store(M& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), value);
    else
        it->second = value;
}
} // namespace

void Animator::Awake() {
    // A state that is already set stays; defaultState only fills an empty name.
    if (current_.empty()) current_ = defaultState;
}

// A request made while the component is off is still logged, but it leaves current_ alone, so
// history_ also holds requests that had no effect.
void Animator::play(std::string_view state) {
    bool running = isActiveAndEnabled();
    history_.push_back({std::string(state), time().time(), time().frameCount(), running});
    if (running) current_ = std::string(state);
}

int Animator::playCount(std::string_view state) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(), [&](const auto& p) {
        return p.shown && p.state == state;
    }));
}

void Animator::setBool(std::string_view name, bool value) {
    store(bools_, name, value);
}
bool Animator::getBool(std::string_view name) const {
    return lookup(bools_, name, false);
}
void Animator::setFloat(std::string_view name, float value) {
    store(floats_, name, value);
}
float Animator::getFloat(std::string_view name) const {
    return lookup(floats_, name, 0.0f);
}
void Animator::setInteger(std::string_view name, int value) {
    store(ints_, name, value);
}
int Animator::getInteger(std::string_view name) const {
    return lookup(ints_, name, 0);
}
void Animator::setTrigger(std::string_view name) {
    store(triggers_, name, true);
}
void Animator::resetTrigger(std::string_view name) {
    store(triggers_, name, false);
}
bool Animator::getTrigger(std::string_view name) const {
    return lookup(triggers_, name, false);
}
// Reads and clears in one call, so a trigger set once answers true to one caller and false to the
// next.
bool Animator::consumeTrigger(std::string_view name) {
    bool set = getTrigger(name);
    if (set) resetTrigger(name);
    return set;
}

} // namespace gs
