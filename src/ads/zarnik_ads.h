#pragma once
// The maker's own full-screen promotion, the last step of the ad fallback chain: a panel with
// the full-screen picture and name of one of the maker's other games, an install button that
// opens its store page and a close button switched on 2 s after the show. Successive shows
// step through the promoted games in document order and start again at the first after the
// last; a show that wraps to the first game does not slow the game down behind the panel.
//
// The two delayed steps of a show (close button on, time scale 0.0001) act only while the
// panel that show opened is still on show: closing or installing within the first 2 s leaves
// the game running at full speed.

#include "platform/behaviour.h"

#include <string>

namespace gs {

class Image;
class Text;

struct Zarnik_Ads : Behaviour {
    static constexpr float kShowTimeScale = 0.0001f;
    static constexpr double kDelaySeconds = 2;

    int count = 0; // position, in the promotion lists, of the game the next show shows
    Ref<Image> MainImage;
    Ref<Text> Name;
    Ref<GameObject> interstitialPanel;
    Ref<GameObject> CrossButton;
    std::string GameLink; // store link of the game on show

    // Shows the next game's promotion once every full-screen picture is a sprite.
    void ShowInterstitial();
    void InstallNow();
    void Cross();
    Routine Delay();
    Routine ShowCross();

    void OnDestroy();

    static void describe(Describe<Zarnik_Ads>& d);

private:
    void showGame(std::size_t index);
    void closePanel();
    // The show is still on: nobody closed the panel since the routine started.
    bool stillOnShow(unsigned opening) const;

    unsigned opening_ = 0; // counts closes, so a routine knows whether its show was closed
};

} // namespace gs
