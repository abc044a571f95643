#pragma once
// The player's feedback choices, kept in the progress store: camera shake ("CameraShake"), hit
// flashes ("HitFlashes") and damage numbers ("DamageNumbers"), each 1 (on, the default) or 0.
// The settings panel of the pause panel shows them: Open and Close swap the two panels, the
// toggles flip a choice and show its state by switching between the "On" and "Off" labels.

#include "platform/behaviour.h"

#include <string_view>

namespace gs {

class Prefs;

namespace feedback {
inline constexpr std::string_view ShakeKey = "CameraShake";
inline constexpr std::string_view FlashesKey = "HitFlashes";
inline constexpr std::string_view NumbersKey = "DamageNumbers";
bool shakeOn(const Prefs& prefs);
bool flashesOn(const Prefs& prefs);
bool numbersOn(const Prefs& prefs);
} // namespace feedback

struct FeedbackSettings : Behaviour {
    Ref<GameObject> Panel, PausePanel;
    Ref<GameObject> ShakeOn, ShakeOff, FlashesOn, FlashesOff, NumbersOn, NumbersOff;

    void Awake();
    void Open();
    void Close();
    void ToggleShake();
    void ToggleFlashes();
    void ToggleNumbers();

    static void describe(Describe<FeedbackSettings>& d) {
        using C = FeedbackSettings;
        d.fields<&C::Panel, &C::PausePanel, &C::ShakeOn, &C::ShakeOff, &C::FlashesOn,
                 &C::FlashesOff, &C::NumbersOn, &C::NumbersOff>()
            .operations<&C::Open, &C::Close, &C::ToggleShake, &C::ToggleFlashes,
                        &C::ToggleNumbers>();
    }

private:
    void toggle(std::string_view key);
    void show();
};

} // namespace gs
