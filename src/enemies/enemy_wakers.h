#pragma once
// Enemies that come into play later:
// - BigEnemyActivation: a trigger area that hides its big enemy when created and, when a
//   player body walks in, removes itself and switches the enemy on;
// - Instentiate_Enemy: as the first thing of its life, creates one unparented copy of its
//   enemy template at its own position, unrotated.

#include "platform/behaviour.h"

namespace gs {

struct BigEnemyActivation : Behaviour {
    Ref<GameObject> BigEnemy;

    void Awake();
    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<BigEnemyActivation>& d) {
        d.fields<&BigEnemyActivation::BigEnemy>();
    }
};

struct Instentiate_Enemy : Behaviour {
    Template Enemy;

    void Awake();

    static void describe(Describe<Instentiate_Enemy>& d) { d.fields<&Instentiate_Enemy::Enemy>(); }
};

} // namespace gs
