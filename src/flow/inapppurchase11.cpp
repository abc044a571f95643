/*
 * Runs the robot selection screen over parallel lists that share one index, `currentItem`. Awake
 * shows robot 0 and records it as owned; the arrows go through step(), which swaps the robot with
 * its car and bus and has showOwnership() set buttons and labels. Coins and ownership live in the
 * progress store. Buy changes both, and Play stores the index to play before it loads the next
 * scene.
 */
#include "flow/inapppurchase11.h"

#include "ads/banner_ad.h"
#include "flow/late_calls.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/animator.h"
#include "platform/time_scale.h"
#include "story/animationsetting.h"

#include <set>

namespace gs {

GS_COMPONENT(inapppurchase11);

namespace {
// Identifies this screen's time scale request; Play must release it under the same name that Awake
// used.
constexpr const char* kTimeScaleReason = "robot-selection";
constexpr float kScreenTimeScale = 0.7f;
// The yaw a robot is turned to when shown: owned robots face a little more to the front.
constexpr float kOwnedYaw = 115;
constexpr float kForSaleYaw = 125;
constexpr const char* kMainMenuLoading = "Loadingmm";

void show(const Ref<Text>& label, bool on) {
    if (label) label->gameObject().setActive(on);
}

bool shown(const Ref<Text>& label) {
    // A missing label counts as not shown, which makes LateUpdate show the lock.
    return label && label->gameObject().activeSelf();
}
} // namespace

void inapppurchase11::describe(Describe<inapppurchase11>& d) {
    using C = inapppurchase11;
    d.fields<required<&C::items>, required<&C::Car>, required<&C::Bus>, required<&C::Animations>,
             required<&C::Prices>, required<&C::Left_btn>, required<&C::Right_btn>,
             required<&C::price>, required<&C::select_txt>, required<&C::TotalCoins>,
             required<&C::BuyButton>, required<&C::PlayButton>, required<&C::Buy_canvas>,
             required<&C::SceneName>, &C::currentItem, &C::BuyItem, required<&C::ILock>>()
        .operations<&C::NextItem, &C::PreviousItem, &C::Buy, &C::Play, &C::WatchVideo, &C::HideBuy,
                    &C::back>()
        .check(&C::checkContent);
}

// Every per-robot list has one entry per robot, every robot an animator to play its state,
// and no two robots share a name, since the name is the robot's ownership key.
void inapppurchase11::checkContent(const inapppurchase11& c, std::vector<ContentProblem>& out) {
    size_t robots = c.items.size();
    if (robots == 0) out.push_back({"items", "lists no robot; at least one is needed"});
    auto perRobot = [&](const char* field, size_t size) {
        // `items` sets the expected length: with 5 robots, a list of 4 prices is reported.
        // Problems are gathered, not stopped at the first.
        if (size != robots)
            out.push_back({field, "holds " + std::to_string(size) + " entries; items holds " +
                                      std::to_string(robots) + " (one per robot)"});
    };
    perRobot("Car", c.Car.size());
    perRobot("Bus", c.Bus.size());
    perRobot("Animations", c.Animations.size());
    perRobot("Prices", c.Prices.size());
    std::set<std::string> names;
    for (size_t i = 0; i < robots; ++i) {
        const GameObject* robot = c.items[i].get();
        // An empty entry has no name or parts to test, yet it still counts as a robot for the list
        // lengths.
        if (!robot) continue;
        if (!robot->getComponent<Animator>())
            out.push_back({"items", "entry " + std::to_string(i) + " (" + robot->path() +
                                        ") carries no Animator"});
        // Insertion fails on a repeated name; with a shared key, buying one robot would mark both
        // as owned.
        if (!names.insert(robot->name()).second)
            out.push_back({"items", "entry " + std::to_string(i) + " (" + robot->path() +
                                        ") has the name of an earlier robot; each name is "
                                        "that robot's ownership key"});
    }
}

void inapppurchase11::Awake() {
    show(select_txt, true);
    show(price, false);
    currentItem = 0;
    // Stored on every visit, so robot 0 is owned before anything asks; this agrees with the labels
    // set above.
    if (!items.empty()) app().prefs().setInt(ownershipKey(0), 1);
    scene::setActive(scene::entry(items, 0), true);
    scene::setActive(scene::entry(Car, 0), true);
    scene::setActive(scene::entry(Bus, 0), true);
    time().scales().request(kTimeScaleReason, kScreenTimeScale);
    scene::setActive(BuyButton, false);
    GameObject* first = scene::entry(items, 0);
    Animator* animator = first ? first->getComponent<Animator>() : nullptr;
    if (animator && !Animations.empty()) animator->play(Animations[0]);
}

void inapppurchase11::LateUpdate() {
    if (TotalCoins) TotalCoins->text = std::to_string(app().prefs().getInt(keys::Score, 0));
    // Derived from the label each frame, so the lock follows both step() and Buy without either
    // having to set it.
    scene::setActive(ILock, !shown(select_txt));
    scene::setActive(Left_btn, currentItem != 0);
    // With 5 robots, the right arrow goes at index 4 and the left one at index 0.
    scene::setActive(Right_btn, currentItem + 1 != static_cast<int>(items.size()));
}

void inapppurchase11::NextItem() {
    // The size is made signed before 1 is taken off, so an empty list gives -1 and no step is
    // made.
    if (currentItem < static_cast<int>(items.size()) - 1) {
        step(currentItem, currentItem + 1);
        GameObject* robot = scene::entry(items, currentItem);
        auto* showcase = robot ? robot->getComponent<animationsetting>() : nullptr;
        // Going forward, the showcase starts only if its flag is already set; PreviousItem sets
        // the flag first.
        if (showcase && showcase->animation_check) startShowcase(*robot);
    }
    // Runs even at the end of the list, and after a step it acts on the robot now shown, not the
    // one left.
    clearShowcaseEffects();
}

void inapppurchase11::PreviousItem() {
    if (currentItem > 0) {
        step(currentItem, currentItem - 1);
        if (GameObject* robot = scene::entry(items, currentItem)) {
            if (auto* showcase = robot->getComponent<animationsetting>())
                showcase->animation_check = true;
            startShowcase(*robot);
        }
    }
    clearShowcaseEffects();
}

void inapppurchase11::step(int from, int to) {
    // The callers have checked the range. The index must change before showOwnership(), which
    // looks up the price by it.
    currentItem = to;
    bool isOwned = owned(to);
    scene::setActive(scene::entry(items, from), false);
    GameObject* robot = scene::entry(items, to);
    // Switched on here because startShowcase(), called after the step, passes over a robot that is
    // not active.
    scene::setActive(robot, true);
    if (robot) robot->transform().setEulerAngles({0, isOwned ? kOwnedYaw : kForSaleYaw, 0});
    scene::setActive(scene::entry(Car, from), false);
    scene::setActive(scene::entry(Bus, from), false);
    scene::setActive(scene::entry(Car, to), true);
    scene::setActive(scene::entry(Bus, to), true);
    Animator* animator = robot ? robot->getComponent<Animator>() : nullptr;
    // A robot without an entry in `Animations` is shown with no state played.
    if (animator && to < static_cast<int>(Animations.size()))
        animator->play(Animations[static_cast<size_t>(to)]);
    showOwnership(isOwned);
}

void inapppurchase11::showOwnership(bool isOwned) {
    // One flag drives both pairs, so Play goes with the select label and Buy with the price.
    scene::setActive(PlayButton, isOwned);
    scene::setActive(BuyButton, !isOwned);
    show(select_txt, isOwned);
    show(price, !isOwned);
    if (!isOwned && price && currentItem < static_cast<int>(Prices.size()))
        price->text = std::to_string(Prices[static_cast<size_t>(currentItem)]);
}

void inapppurchase11::Buy() {
    // An index without a price cannot be bought.
    if (currentItem < 0 || currentItem >= static_cast<int>(Prices.size())) return;
    Prefs& prefs = app().prefs();
    int cost = Prices[static_cast<size_t>(currentItem)];
    int coins = prefs.getInt(keys::Score, 0);
    // An equal sum is enough: 500 coins buy a robot at 500 and leave 0, while 499 open
    // `Buy_canvas` and change nothing in the store.
    if (coins < cost) {
        scene::setActive(Buy_canvas, true);
        return;
    }
    prefs.setInt(ownershipKey(currentItem), 1);
    prefs.setInt(keys::Score, coins - cost);
    scene::setActive(BuyButton, false);
    scene::setActive(PlayButton, true);
    // Remembered for Play, which falls back on it when the robot on view is not owned.
    BuyItem = currentItem;
    show(select_txt, true);
    show(price, false);
}

void inapppurchase11::Play() {
    late::call(world(), late::ShowInterstitial);
    // With robot 1 just bought and an unowned robot 3 on view, 1 is stored.
    int index = owned(currentItem) ? currentItem : BuyItem;
    app().prefs().setInt(keys::CurrentItemInPlay, index);
    // Released before leaving, so this screen's 0.7 does not slow the scene that follows.
    time().scales().release(kTimeScaleReason);
    world().loadScene(SceneName);
}

void inapppurchase11::WatchVideo() {
    // Only asks for the ad and closes the canvas; no coins are added here.
    late::call(world(), late::ShowRewardedAd);
    scene::setActive(Buy_canvas, false);
}

void inapppurchase11::HideBuy() {
    late::call(world(), late::ShowInterstitial);
    scene::setActive(Buy_canvas, false);
}

// The time scale stays at the screen's 0.7 until a later screen sets it.
void inapppurchase11::back() {
    late::call(world(), late::ShowInterstitial);
    BannerAd::showBanner = false;
    world().loadScene(kMainMenuLoading);
}

bool inapppurchase11::owned(int index) const {
    GameObject* robot = scene::entry(items, index);
    // Where there is no robot, the answer is "not owned" and the store is not asked.
    return robot && app().prefs().getInt(ownershipKey(index), 0) != 0;
}

std::string inapppurchase11::ownershipKey(int index) const {
    GameObject* robot = scene::entry(items, index);
    // The key comes from the object's name, not its index: reordering `items` keeps purchases, but
    // renaming a robot loses its own.
    return robot ? keys::item(robot->name()) : std::string();
}

void inapppurchase11::startShowcase(GameObject& robot) {
    // The routine is started on the robot's own component rather than on this screen, and only
    // while the robot is active in the scene.
    if (auto* showcase = robot.getComponent<animationsetting>();
        showcase && robot.activeInHierarchy())
        showcase->startRoutine(showcase->delay_time());
}

void inapppurchase11::clearShowcaseEffects() {
    if (GameObject* robot = scene::entry(items, currentItem))
        if (auto* showcase = robot->getComponent<animationsetting>()) showcase->Destroy_particles();
}

} // namespace gs
