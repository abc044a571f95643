#pragma once
// Mission objective triggers. A reached objective counts in kill like a kill; none of them
// wakes a staged enemy by itself.
// - Key_Active: a key point taken by any player body: one kill and Check_MComplete, once,
//   however many bodies touch it before it goes;
// - IsTriggerActive: the robot ("Player") walking in wakes TriggerEnemy; the area's collider
//   goes off so it fires once;
// - ObjectTrigger: the robot walking in swaps scenery (OffThing removed, OnThings on); its box
//   collider goes off and the behaviour is removed 2 s later;
// - map_On: the robot or "Player1" walking in wakes Enemies and the area goes.

#include "platform/behaviour.h"

namespace gs {

struct Key_Active : Behaviour {
    bool lag_gya = false; // the key point has been taken

    void Awake();
    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<Key_Active>& d) { d.fields<&Key_Active::lag_gya>(); }
};

struct IsTriggerActive : Behaviour {
    Ref<GameObject> TriggerEnemy;
    int OnEnemy = 0;
    Ref<GameObject> new_enemies;
    bool check = false;

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<IsTriggerActive>& d) {
        using C = IsTriggerActive;
        d.fields<&C::TriggerEnemy, &C::OnEnemy, &C::new_enemies, &C::check>();
    }
};

struct ObjectTrigger : Behaviour {
    Ref<GameObject> OffThing;
    Ref<GameObject> OnThings;

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<ObjectTrigger>& d) {
        d.fields<&ObjectTrigger::OffThing, &ObjectTrigger::OnThings>();
    }
};

struct map_On : Behaviour {
    Ref<GameObject> Enemies;

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<map_On>& d) { d.fields<&map_On::Enemies>(); }
};

} // namespace gs
