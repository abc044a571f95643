#pragma once
// The fire-ball power of even-numbered levels. At start the button is shown when
// "CurrentLevel" (1 when absent) is even and left as the scene has it otherwise. A press plays
// "ChargePunch" on the selected robot's body; 0.8 s later a fire ball is spawned at the marker
// tagged "Location_Particle_1" (read then), with the sound, and lives 3 s. Presses are
// independent: two presses 0.1 s apart give two fire balls 0.1 s apart. A marker still absent
// when the wait ends skips that fire ball.

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/template.h"

#include <vector>

namespace gs {

struct Bus_PowerHandler : Behaviour {
    std::vector<Ref<GameObject>> Players_List;
    Ref<GameObject> player_Selected;
    Ref<Animator> Player_animation;
    Ref<GameObject> Location_FB_Particle;
    Ref<GameObject> FireBall_Btn1;
    Template FB_particle_Template;
    Ref<AudioSource> FireBall_Sound1;

    static constexpr double kChargeDelay = 0.8;
    static constexpr double kFireBallLifetime = 3;

    void Awake();
    void LateUpdate();
    void FireBall_Power();

    static void describe(Describe<Bus_PowerHandler>& d);

private:
    Routine fireBallAfterCharge();
};

} // namespace gs
