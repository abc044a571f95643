#pragma once
// Limited-use power buttons. Every press counts; while the count of earlier presses is within
// the button's limit the press shows the button and sounds, past it the press hides the
// button. The fire ball and fire buttons (limit 1) sound twice and hide on the third press,
// the magic spell button (limit 6) sounds seven times and hides on the eighth. The counters
// live as long as the scene: a pick-up that shows a button again does not give presses back.

#include "platform/audio_source.h"
#include "platform/behaviour.h"

namespace gs {

struct PowersController : Behaviour {
    Ref<GameObject> FireButton;
    Ref<GameObject> FireBallButton;
    Ref<GameObject> MegicSpellButton;
    Ref<AudioSource> Sound_Fire;
    Ref<AudioSource> Sound_FireBall;
    Ref<AudioSource> Sound_Spell;
    int fireBall = 0;
    int fire = 0;
    int spell = 0;

    static constexpr int kFireBallLimit = 1;
    static constexpr int kFireLimit = 1;
    static constexpr int kSpellLimit = 6;

    void FireBall_Power();
    void Fire_Power();
    void MegicSpell_Power();

    static void describe(Describe<PowersController>& d);

private:
    static void press(int& counter, int limit, const Ref<GameObject>& button,
                      const Ref<AudioSource>& sound);
};

} // namespace gs
