#pragma once
// Receivers that wreck scenery; they report nothing to the level controller except the fire's
// coins:
// - CarHealth_dec, a car beaten apart by hand weapons (tag "Weapon"): 4 health a hit from 100,
//   smoke from 79 down to 21, smoke and fire from 19 down to 2, and at exactly 0 (the 25th
//   hit) the wreck replaces the car;
// - Bus_Health, a fire put out by a spray, one particle hit at a time: the flames stop at 80
//   and 150 hits, the smoke at 239, and the 240th hit shows the snow and pays 200 coins, once;
// - Fire_Reaction, an object that explodes into a wreck: every entry counts, and an attack
//   (tag "E_Plane") entering second or later explodes it and starts the count again.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/particles.h"

namespace gs {

struct CarHealth_dec : Behaviour {
    int Health = 100;
    int Current_Health = 100;
    Ref<GameObject> On_Object, Off_Object, Finish_Point;
    Ref<ParticleSystem> Smoke_Particle, Fire_Particle, Blast_particles;

    void Awake();
    void OnTriggerEnter(GameObject& other);

    static void describe(Describe<CarHealth_dec>& d) {
        using C = CarHealth_dec;
        d.fields<&C::Health, &C::Current_Health, &C::On_Object, &C::Off_Object, &C::Finish_Point,
                 &C::Smoke_Particle, &C::Fire_Particle, &C::Blast_particles>();
    }

private:
    void wreck();
};

struct Bus_Health : Behaviour {
    int Current_Health = 240;
    int particleCount = 0;
    Ref<ParticleSystem> Smoke_Particle, Fire_Particle, Fire_Particle1;
    Ref<ParticleSystem> Snow_Particles;
    Ref<GameObject> Position, Snow_Position;

    void Awake();
    void OnParticleCollision(GameObject& other);

    static void describe(Describe<Bus_Health>& d) {
        using C = Bus_Health;
        d.fields<&C::Current_Health, &C::particleCount, &C::Smoke_Particle, &C::Fire_Particle,
                 &C::Fire_Particle1, &C::Snow_Particles, &C::Position, &C::Snow_Position>();
    }
};

struct Fire_Reaction : Behaviour {
    Template spawnCar;
    Template blastparticle;
    Ref<GameObject> particles;
    Ref<GameObject> dumyforCar;
    int firehitCount = 0;
    Ref<GameObject> parent_1;
    Ref<GameObject> Bomb;

    void Awake();
    void OnTriggerEnter(GameObject& other);
    // Removes the effect and the wreck of the last explosion now (each explosion's own are
    // removed 7.5 s after it in any case).
    void DestroyThings();

    static void describe(Describe<Fire_Reaction>& d) {
        using C = Fire_Reaction;
        d.fields<&C::spawnCar, &C::blastparticle, &C::particles, &C::dumyforCar, &C::firehitCount,
                 &C::parent_1, &C::Bomb>()
            .operations<&C::DestroyThings>();
    }

private:
    void explode();
};

} // namespace gs
