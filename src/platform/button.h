#pragma once
// A button of the retained UI. A tap on a pressable button makes it the selected object, then
// runs its click event: first the calls bound in data ("onClick"), then the listeners added
// at run time. Copies made by instantiate keep the bound calls, not the run-time listeners.

#include "platform/call.h"
#include "platform/describe.h"

#include <functional>
#include <vector>

namespace gs {

class Button : public Behaviour {
public:
    // The pressable switch: a button that is not interactable ignores taps.
    bool interactable = true;
    std::vector<Call> onClick;

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // A tap: true when the button took it (pressable, switched on, its object active).
    bool tap();

    // Makes sure the world's UI takes pointer taps.
    void Awake();

    static void describe(Describe<Button>& d) {
        using C = Button;
        d.fields<&C::interactable, &C::onClick>().operations<&C::tap>();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace gs
