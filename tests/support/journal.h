#pragma once
// A world system that records events in order, for tests that check the order of callbacks.
// Behaviours find it through their world, so it also sees what happens in Awake while a
// component is being added. With `phases` set it also records the frame phases that
// systems take part in.

#include "platform/object.h"
#include "platform/world.h"

#include <string>
#include <utility>
#include <vector>

namespace gs::test {

class Journal final : public WorldSystem {
public:
    void add(std::string event) { entries_.push_back(std::move(event)); }
    // Everything recorded since the last take().
    std::vector<std::string> take() { return std::exchange(entries_, {}); }
    const std::vector<std::string>& entries() const { return entries_; }
    bool phases = false;

    void fixedStep(double) override { phase("physics"); }
    void input() override { phase("input"); }
    void afterLateUpdate() override { phase("afterLateUpdate"); }
    void render() override { phase("render"); }
    void endOfFrame() override { phase("endOfFrame"); }

private:
    void phase(const char* name) {
        if (phases) add(name);
    }
    std::vector<std::string> entries_;
};

// Records "<object name>.<event>" in the component's world journal, if it has one.
inline void note(const Component& c, const std::string& event) {
    if (auto* j = c.world().system<Journal>()) j->add(c.gameObject().name() + "." + event);
}

} // namespace gs::test
