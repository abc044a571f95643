#pragma once
// Hit receivers on enemies, recognising the player's attacks (tag "E_Plane") by tag alone:
// - dec_health, on a character-kit AI enemy (or a child with a trigger): a hit sets the
//   enemy's maximum health to 0, so its own recovery step kills it once any recovery delay
//   has run out, and its counting step counts it;
// - parical_health, on an action-RPG-kit monster: a hit takes 20 health and plays the hit
//   animation; the hit that brings health to 0 kills the monster and counts it, once;
// - destroy_Cube logs "Particle Hit" for every particle that hits its object.

#include "platform/ai_controller.h"
#include "platform/behaviour.h"

namespace gs {

struct dec_health : Behaviour {
    Ref<AIController> E_controller;

    void Awake();
    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<dec_health>& d) { d.fields<&dec_health::E_controller>(); }
};

struct parical_health : Behaviour {
    bool dead = false; // this monster's death has been counted

    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<parical_health>& d) { d.fields<&parical_health::dead>(); }
};

struct destroy_Cube : Behaviour {
    void OnParticleCollision(GameObject& other);
    static void describe(Describe<destroy_Cube>&) {}
};

} // namespace gs
