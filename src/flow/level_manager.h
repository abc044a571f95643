#pragma once
// The level select: one icon per level on two pages. When the screen opens it unlocks the
// completed levels and the one after the highest completed level (the only animated icon),
// shows each level's stars and reopens the page shown last. A press on an open icon stores
// the level as "CurrentLevel" and loads `SceneToNavigate`.
//
// Each icon carries, as its child at index 1, a lock overlay; the lock's activity is what
// makes an icon locked. An icon without that child is reported by the content check and is
// treated as open. The first page holds the icons 0 ... count / 2 - 1 (rounded down), the
// second page the rest, so an odd count puts the extra icon on the second page.
//
// Reset and Back ask the ad manager ("AdsManager": ShowInterstitial) by name at the moment
// of use (flow/late_calls.h); when it is absent the request is skipped.

#include "platform/behaviour.h"
#include "platform/prefs.h"

#include <string>
#include <vector>

namespace gs {

struct LevelManager : Behaviour {
    // Set to the number of icons when the screen opens.
    int TotalNumberOfLevels = 0;
    std::string SceneToNavigate;
    // One icon per level, index = level number - 1.
    std::vector<Ref<GameObject>> MadIcons;
    // The unlock pass's working value: the highest completed level, then the next to play.
    int NextLevel = 0;
    // The first, second and third star of each icon, indexed as MadIcons.
    std::vector<Ref<GameObject>> Stars1, Stars2, Stars3;
    Ref<GameObject> next_btn, prev_btn;

    // Marks the level being played as completed: "Level" + "CurrentLevel" (default 0) = 1.
    static void LevelCompleted(Prefs& prefs);

    // Screen opening: unlock pass, stars, then the page stored last (the first when none).
    void Awake();
    // Shows prev_btn on the second page and next_btn on the first.
    void LateUpdate();

    // Icon `i` (the level number) pressed. Ignored while its lock shows, and for a number
    // outside 1 ... the icon count.
    void MadClick(int i);
    // Shows the first page (true) or the second (false) and stores the choice.
    void level_handling(bool onOffIndex);
    // Clears every level's completion and stars and reopens the screen.
    void Reset();
    // Back to the loading screen in front of robot selection.
    void Back();

    // The number of icons on the first page.
    static int firstPageSize(int iconCount) { return iconCount / 2; }
    // The lock overlay of icon `index` (0-based); nullptr when the icon or its lock is absent.
    GameObject* lockOf(int index) const;

    static void describe(Describe<LevelManager>& d);
    static void checkContent(const LevelManager& c, std::vector<ContentProblem>& out);

private:
    void unlockPass();
    void showStars();
    void reopenStoredPage();
};

} // namespace gs
