#pragma once
// The hit reaction of the player's car and bus, beside the vehicle kit's controller on the
// same object: what enters the vehicle's trigger volume is judged as on foot
// (combat/hit_reaction.h), so water wrecks it and a "Goli" bullet takes 3 of its health.
// The health carries across a transformation, so the level sees the hit on the robot too.

#include "platform/behaviour.h"
#include "platform/template.h"

namespace gs {

struct VehicleBody : Behaviour {
    Template DeathParticle;

    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<VehicleBody>& d) { d.fields<&VehicleBody::DeathParticle>(); }
};

} // namespace gs
