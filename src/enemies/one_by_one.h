#pragma once
// Staged activation: five enemies (or groups) switched on one after another as deaths are
// counted. `Ok` false means a counted death waits for an answer; after the frame's updates the
// answer wakes every stage k (1 to 5) with k no greater than the kill count that has not
// woken yet, each once, so two deaths counted in one step, or a kill raised by an objective
// in between, leave no stage asleep. A level starts with `Ok` false (levelStart()).

#include "platform/behaviour.h"

#include <array>

namespace gs {

struct OneByOne : Behaviour {
    Ref<GameObject> Enemy1, Enemy2, Enemy3, Enemy4, Enemy5;

    static bool Ok;

    void LateUpdate();

    static void describe(Describe<OneByOne>& d) {
        using C = OneByOne;
        d.fields<&C::Enemy1, &C::Enemy2, &C::Enemy3, &C::Enemy4, &C::Enemy5>();
    }

private:
    std::array<bool, 5> woken_{};
};

} // namespace gs
