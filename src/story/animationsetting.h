#pragma once
// The special-attack showcase of a robot model on the robot selection screen. The model plays
// its intro state with the screen's buttons hidden; 1.7 s later the buttons show, dragging
// turns the model (RotateController) and the showcase starts: 0.5 s on, each attack in turn
// plays its animation, after its own delay shows its effect with its sound (removed 2 s
// later), and 2.5 s after the effect the next attack begins. Starting the showcase again while
// one runs lets both run side by side. The per-attack lists are read together; an attack
// missing from any of them ends the showcase there.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <string>
#include <vector>

namespace gs {

struct animationsetting : Behaviour {
    std::string A1;
    Ref<GameObject> Btns;
    std::vector<Template> special_attack_particle;
    std::vector<Ref<GameObject>> particle_location;
    std::vector<Ref<AudioSource>> particle_sounds;
    std::vector<std::string> special_attack_animation_name;
    std::vector<float> particle_delay;
    bool animation_check = false;

    void Start();
    Routine intro();
    Routine delay_time();
    void animationPlay();
    // Removes every object tagged "Explode" (the effects of the showcase).
    void Destroy_particles();

    // Attacks the showcase can play: the length of the shortest per-attack list.
    size_t attacks() const;

    static void describe(Describe<animationsetting>& d) {
        using C = animationsetting;
        d.fields<&C::A1, &C::Btns, &C::special_attack_particle, &C::particle_location,
                 &C::particle_sounds, &C::special_attack_animation_name, &C::particle_delay,
                 &C::animation_check>()
            .operations<&C::animationPlay, &C::Destroy_particles, &C::delay_time>()
            .check(&C::checkLists);
    }

private:
    static void checkLists(const animationsetting& a, std::vector<ContentProblem>& out);
};

} // namespace gs
