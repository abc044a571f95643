/*
 * Serves the main menu, where most operations only switch a panel, open a page or load a scene.
 * LateUpdate watches the loading bar until it is full, then clears the static NeedBar and from
 * then on keeps the bar hidden. The coin balance and the rated mark come from the progress store.
 */
#include "flow/handling.h"

#include "flow/late_calls.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/audio.h"
#include "platform/image.h"

#include <string>

namespace gs {

// Static, so it outlives the menu object: a menu created later in the run finds false and skips
// the wait.
bool Handling::NeedBar = true;
GS_STATIC(Handling, NeedBar);
GS_COMPONENT(Handling);

void Handling::describe(Describe<Handling>& d) {
    using C = Handling;
    d.fields<required<&C::Score>, required<&C::RateUsPanel>, required<&C::RateExitPanel>,
             required<&C::ExitPanel>, &C::vloume, required<&C::VolumeOn>, required<&C::VolumeOff>,
             required<&C::BackgroundImage>, required<&C::LoadingImage>, required<&C::CPPanel>,
             required<&C::MainButtons>, required<&C::language_selectionPanel>>()
        .operations<&C::play, &C::rate, &C::rate_exit, &C::moreapps, &C::rate_yes, &C::rate_no,
                    &C::exit, &C::rate_no_exit, &C::exit_yes, &C::exit_no, &C::VolumeHandler,
                    &C::CP_Pannel_Hide, &C::selectLanguagePanel, &C::exitSelectLanguagePanel>();
}

void Handling::Awake() {
    app().setSleepTimeout(SleepTimeout::NeverSleep);
    if (Score) Score->text = std::to_string(app().prefs().getInt(keys::Score, 0));
}

void Handling::LateUpdate() {
    // The frame that finds the bar full clears the flag, so the buttons are refreshed once; later
    // frames only hide the bar.
    if (NeedBar && barFull()) {
        hideBar();
        NeedBar = false;
        refreshMainButtons();
    } else if (!NeedBar) {
        hideBar();
    }
}

// Exactly full: the bar's own component ends on 1, never on a value near it.
bool Handling::barFull() const {
    // A missing bar, or one without an image, counts as not full, so NeedBar stays true.
    const Image* bar = LoadingImage ? LoadingImage->getComponent<Image>() : nullptr;
    return bar && bar->fillAmount() == 1.0f;
}

void Handling::hideBar() {
    scene::setActive(BackgroundImage, false);
    scene::setActive(LoadingImage, false);
}

// Switching the group off and on again lays the buttons out afresh and starts their
// components over.
void Handling::refreshMainButtons() {
    scene::setActive(MainButtons, false);
    scene::setActive(MainButtons, true);
}

void Handling::play() {
    world().loadScene("LoadingInapp");
}

void Handling::rate() {
    scene::setActive(RateUsPanel, true);
}

void Handling::rate_exit() {
    scene::setActive(RateExitPanel, true);
}

void Handling::moreapps() {
    app().urls().open(app().settings().store.developerPage);
}

void Handling::rate_yes() {
    scene::setActive(RateUsPanel, false);
    // Recorded on the player's yes, whatever happens on the page; exit() then goes straight to the
    // exit panel.
    app().prefs().setInt(keys::Rated, 1);
    app().urls().open(app().settings().store.gamePage);
}

void Handling::rate_no() {
    scene::setActive(RateUsPanel, false);
}

// Someone leaving who has not rated yet is asked to rate first.
void Handling::exit() {
    bool rated = app().prefs().getInt(keys::Rated, 0) != 0;
    // rate_no stores nothing, so a player who declines is asked again at the next exit.
    scene::setActive(rated ? ExitPanel : RateUsPanel, true);
}

void Handling::rate_no_exit() {
    scene::setActive(RateExitPanel, false);
    scene::setActive(ExitPanel, true);
}

void Handling::exit_yes() {
    app().quit();
}

void Handling::exit_no() {
    scene::setActive(ExitPanel, false);
}

void Handling::VolumeHandler() {
    // `vloume` still holds the state before the press: true means the sound was on, so the off
    // face shows and the volume goes to 0. It must be flipped last, as all three lines above the
    // flip read it.
    scene::setActive(VolumeOff, vloume);
    scene::setActive(VolumeOn, !vloume);
    AudioListener::setVolume(world(), vloume ? 0.0f : 1.0f);
    vloume = !vloume;
}

void Handling::CP_Pannel_Hide() {
    late::call(world(), late::MenuShowInterstitial);
    scene::setActive(CPPanel, false);
    refreshMainButtons();
}

void Handling::selectLanguagePanel() {
    scene::setActive(language_selectionPanel, true);
}

void Handling::exitSelectLanguagePanel() {
    scene::setActive(language_selectionPanel, false);
}

} // namespace gs
