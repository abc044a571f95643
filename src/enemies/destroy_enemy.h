#pragma once
// Removal of a dead character-kit enemy: once its AI controller's health is at 0 or below, a
// death effect appears a second later (rotated 90 degrees about X) and goes 4 seconds after
// that, and this component's object is removed 5 seconds after the death was seen.

#include "platform/ai_controller.h"
#include "platform/behaviour.h"

namespace gs {

struct destroy_enemy : Behaviour {
    Ref<AIController> En_control;
    Template EnemyDeadParticle;
    int Shampi = 0; // 1 once the death has been handled

    void Awake();
    void LateUpdate();
    Routine deathEffect();

    static void describe(Describe<destroy_enemy>& d) {
        using C = destroy_enemy;
        d.fields<&C::En_control, &C::EnemyDeadParticle, &C::Shampi>();
    }
};

} // namespace gs
