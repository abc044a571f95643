#pragma once
// The selected robot's two special powers. Robot i owns powers 2i and 2i + 1 of the parallel
// per-power lists; at start only its two buttons are shown. A press plays the robot's attack
// state and the button's sweep, and after the power's delay spawns its effect at spawn marker
// 1 (power1) or 2 (power2), read when the delay ends, with the power's sound. Each press is
// its own routine, so presses during a delay spawn one effect each.
//
// A power index with no entry in a list skips what that list gives (no state, no effect), and
// a marker still absent when the delay ends skips the spawn; a robot index past the lists
// shows no button.

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <string>
#include <vector>

namespace gs {

struct Power_Handler : Behaviour {
    Ref<GameObject> player;
    Ref<Animator> anim;
    Ref<GameObject> particle_Obj_1;
    Ref<GameObject> particle_Obj_2;
    std::vector<Ref<GameObject>> transformer;
    std::vector<Ref<GameObject>> power_btns;
    std::vector<Template> particle_templates;
    std::vector<std::string> special_attack_names;
    std::vector<float> delay_time;
    std::vector<float> destroy_time;
    std::vector<Ref<AudioSource>> power_sounds;

    // Robots that own a pair of powers.
    static constexpr int kRobots = 4;

    void Awake();
    void LateUpdate();
    void power1(int index);
    void power2(int index);

    static void describe(Describe<Power_Handler>& d);

private:
    void use(int index, int marker);
    Routine spawnAfterDelay(int index, int marker);
};

} // namespace gs
