#pragma once
// The main menu: the coin balance, play, rate-us and exit panels, more games, the sound toggle,
// the language panel and the promotion panel. On the first visit of a run the menu waits for
// its loading bar (a LoadingBar fills `LoadingImage`) to fill, then hides it for the rest of
// the run (`NeedBar`). The sound toggle sets the global listener volume; which face it shows
// and what it believes (`vloume`, true) start afresh each time the menu is created, while the
// volume itself lasts for the run.

#include "platform/behaviour.h"
#include "platform/text.h"

namespace gs {

struct Handling : Behaviour {
    Ref<Text> Score;
    Ref<GameObject> RateUsPanel;
    Ref<GameObject> RateExitPanel;
    Ref<GameObject> ExitPanel;
    bool vloume = true;
    Ref<GameObject> VolumeOn, VolumeOff;
    Ref<GameObject> BackgroundImage, LoadingImage;
    static bool NeedBar; // the first-start loading bar still has to be shown
    Ref<GameObject> CPPanel;
    Ref<GameObject> MainButtons;
    Ref<GameObject> language_selectionPanel;

    void Awake();
    void LateUpdate();

    void play();
    void rate();
    void rate_exit();
    void moreapps();
    void rate_yes();
    void rate_no();
    void exit();
    void rate_no_exit();
    void exit_yes();
    void exit_no();
    void VolumeHandler();
    void CP_Pannel_Hide();
    void selectLanguagePanel();
    void exitSelectLanguagePanel();

    static void describe(Describe<Handling>& d);

private:
    bool barFull() const;
    void hideBar();
    void refreshMainButtons();
};

} // namespace gs
