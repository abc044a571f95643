#pragma once
// The robot selection screen: shows the robots one at a time with their car and bus, steps
// through them, buys a robot with coins and starts play with an owned robot. Its one output
// is the progress key "CurrentItemInPlay", the robot index every level scene reads; a robot's
// ownership is stored under "item" + the robot object's name. Each visit starts at robot 0,
// which is always owned.
//
// The screen runs at time scale 0.7, asked of the time-scale owner under the reason
// "robot-selection"; play withdraws it, back leaves it for a later screen to end. The ad
// manager (interstitial, rewarded video, banner flag) is looked up by name at the moment of
// use (flow/late_calls.h) and skipped while absent; a robot without a showcase
// (animationsetting) is paged without one.

#include "platform/behaviour.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace gs {

struct inapppurchase11 : Behaviour {
    std::vector<Ref<GameObject>> items;    // the robots, in display order
    std::vector<Ref<GameObject>> Car, Bus; // shown beside robot i
    std::vector<std::string> Animations;   // animator state played on robot i
    std::vector<int> Prices;               // coins
    Ref<GameObject> Left_btn, Right_btn;
    Ref<Text> price;
    Ref<Text> select_txt; // the caption of an owned robot, shown exactly when it is owned
    Ref<Text> TotalCoins;
    Ref<GameObject> BuyButton, PlayButton;
    Ref<GameObject> Buy_canvas; // the not-enough-coins panel
    std::string SceneName;      // loaded by Play
    int currentItem = 0;        // the robot shown
    int BuyItem = 0;            // the robot bought last during this visit
    Ref<GameObject> ILock;      // shown exactly when the caption is hidden

    void Awake();
    void LateUpdate();

    void NextItem();
    void PreviousItem();
    void Buy();
    void Play();
    void WatchVideo();
    void HideBuy();
    void back();

    static void describe(Describe<inapppurchase11>& d);

private:
    static void checkContent(const inapppurchase11& c, std::vector<ContentProblem>& out);

    bool owned(int index) const;
    std::string ownershipKey(int index) const;
    // Shows robot `to` in place of robot `from`, with its car, bus, animation, yaw and the
    // buttons and labels its ownership calls for.
    void step(int from, int to);
    void showOwnership(bool isOwned);
    void startShowcase(GameObject& robot);
    void clearShowcaseEffects();
};

} // namespace gs
