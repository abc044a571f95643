#pragma once
// Pick-ups and the blast trigger, all taken by a player body ("Player", "Player1", "p2"):
// - Recover_Health: raises the process-wide Recover_health (never reset during a run) and
//   goes;
// - vHealthItem: raises the body's health to `value` (never above the maximum, never below
//   what the body has) and goes; a body it would not heal leaves it in place;
// - Blast_Trigger: the blast, counted once as a reached objective in kill and
//   Check_MComplete, then the trigger goes.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/particles.h"

namespace gs {

struct Recover_Health : Behaviour {
    static bool Recover_health;

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<Recover_Health>&) {}
};

struct vHealthItem : Behaviour {
    float value = 0;

    void OnTriggerEnter(GameObject& other);
    static void describe(Describe<vHealthItem>& d) { d.fields<&vHealthItem::value>(); }

private:
    bool taken_ = false;
};

struct Blast_Trigger : Behaviour {
    Ref<GameObject> Off_Object;
    Ref<GameObject> On_Object;
    Ref<ParticleSystem> Blast_particles, Blast_particle1;
    Ref<AudioSource> blast;

    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<Blast_Trigger>& d) {
        using C = Blast_Trigger;
        d.fields<&C::Off_Object, &C::On_Object, &C::Blast_particles, &C::Blast_particle1,
                 &C::blast>();
    }

private:
    bool fired_ = false; // two bodies touching in one step set it off once
};

} // namespace gs
