/*
 * Runs one level from its instructions to the result panel. Start resets the shared statics and
 * activates the stored robot and level, and Continue begins play. In each frame LateUpdate copies
 * the kill target, checks for wrecks, completion and death in that order, and starts the end
 * routine MC or dead. What the screen shows follows from base_, paused_ and the story canvas:
 * methods change those and call applyHud, which asks hud::rule about each part. Both endings set
 * Check_MFailed, so it means that the level is over, not that it was lost.
 */
#include "flow/vGameController.h"

#include "ads/banner_ad.h"
#include "flow/late_calls.h"
#include "flow/level_hud.h"
#include "flow/level_manager.h"
#include "flow/level_rules.h"
#include "flow/level_setting.h"
#include "flow/level_state.h"
#include "flow/progress_keys.h"
#include "flow/scene_markers.h"
#include "flow/scene_objects.h"
#include "platform/character_health.h"
#include "platform/log.h"
#include "platform/robot_follow_camera.h"
#include "platform/time_scale.h"
#include "platform/vehicle_follow_camera.h"
#include "story/pick_bonus.h"
#include "story/story.h"
#include "vehicles/bodies.h"

namespace gs {

GS_COMPONENT(vGameController);

namespace {
// Not 0, so that unscaled routines and the GUI keep running behind the pause panel.
constexpr float kPauseTimeScale = 0.00001f;
constexpr int kCoinsPerKill = 100;
constexpr int kCoinsPerBonus = 100;
// Indices in Levels of the levels that show the magic spell button: 4, 7, 8, 9 and 10.
constexpr int kMagicSpellLevels[] = {3, 6, 7, 8, 9};
// Ten entries also cover the highest index in kMagicSpellLevels, 9.
constexpr size_t kMinimumLevels = 10;
// Requesting and releasing the slowdown must use the same name.
constexpr const char* kPauseReason = "pause";
} // namespace

void vGameController::describe(Describe<vGameController>& d) {
    using C = vGameController;
    // The entries without `required` include references this class fills at run time, such as
    // Current_Player, BG_sound, car and bus.
    d.fields<required<&C::GamePlayers>, &C::Current_Player, &C::Player_animator,
             required<&C::Levels>, required<&C::MFailed_canvas>, required<&C::MComplete_canvas>,
             required<&C::MPause_canvas>, required<&C::TimeUp_image>, required<&C::MComplete_Score>,
             required<&C::MFailed_Score>, required<&C::Player_Profile>, required<&C::Gas>,
             required<&C::Brake>, required<&C::Steering>, required<&C::Robot>,
             required<&C::VehicleCanvas_car>, required<&C::VehicleCanvas_bus>, &C::FireButton,
             required<&C::Instruction_Pannel>, required<&C::Mobile_Buttons>,
             required<&C::TimerImage>, required<&C::KillShill>, required<&C::Score>,
             required<&C::TimerText>, required<&C::CompleteTimerText>, &C::Killeft,
             required<&C::EnemyLeft>, required<&C::TotalEnemiesInLevel>, required<&C::Pause_Btn>,
             required<&C::Sprint_Btn>, required<&C::Power1_Btn>, required<&C::MegicSpell_Btn>,
             &C::RobotButton, required<&C::MCompleteImage>, required<&C::MFailedImage>,
             required<&C::CompleteParticle>, required<&C::Sound_Win>, required<&C::Sound_Fail>,
             required<&C::Sound_Bonus>, &C::BG_sound, required<&C::Health_Bar_Front>,
             required<&C::Health_Bar_Back>, required<&C::Mini_Map>,
             required<&C::TransformationPation>, &C::LevelEnd_Condition, required<&C::CarFire>,
             required<&C::BusFire>, required<&C::MapMap>, &C::StartTime, required<&C::Story_Canvas>,
             required<&C::cars>, required<&C::buses>, &C::car, &C::bus, &C::R_Car>()
        .operations<&C::Continue, &C::story_continue, &C::pause, &C::resume, &C::Restart,
                    &C::Next_Level, &C::home, &C::Rate_now, &C::exit>()
        .check(&C::checkContent);
}

void vGameController::checkContent(const vGameController& c, std::vector<ContentProblem>& out) {
    if (c.Levels.size() < kMinimumLevels)
        out.push_back({"Levels", "holds " + std::to_string(c.Levels.size()) +
                                     " level objects; at least " + std::to_string(kMinimumLevels) +
                                     " are needed"});
    size_t robots = c.GamePlayers.size();
    // One stored robot index is used for all these lists, so a shorter list would leave some robot
    // without its portrait, car or bus.
    auto perRobot = [&](const char* field, const std::vector<Ref<GameObject>>& list) {
        if (list.size() != robots)
            out.push_back({field, "holds " + std::to_string(list.size()) +
                                      " entries; GamePlayers holds " + std::to_string(robots) +
                                      " (one per robot)"});
    };
    perRobot("Player_Profile", c.Player_Profile);
    perRobot("cars", c.cars);
    perRobot("buses", c.buses);
    // The list is indexed by vehicleNumber, so it needs an entry for each kind of body.
    if (c.CompleteParticle.size() != static_cast<size_t>(bodies::Count))
        out.push_back({"CompleteParticle", "holds " + std::to_string(c.CompleteParticle.size()) +
                                               " entries; needs 3 (robot, car, bus)"});
    // Empty entries are passed over. A robot that exists needs health, because without it the
    // level can neither fail by its death nor award stars by health.
    auto needHealth = [&](const char* field, const std::vector<Ref<GameObject>>& bodies) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i] && !scene::healthOf(bodies[i].get()))
                out.push_back({field, "entry " + std::to_string(i) + " (" + bodies[i]->path() +
                                          ") carries no health-bearing controller"});
    };
    needHealth("GamePlayers", c.GamePlayers);
    needHealth("cars", c.cars);
    needHealth("buses", c.buses);
    if (c.Steering && !c.Steering->getComponent<Image>())
        out.push_back({"Steering", c.Steering->path() + " carries no Image"});
    checkAgreesWithTransformation(c, out);
    scene::reportMissingTags(c, {"sound", "Player", "MainCamera", "JoyStick1", "JoyStick2"}, out);
}

// Both components list the robots' bodies; they must list the same ones in the same order.
void vGameController::checkAgreesWithTransformation(const vGameController& c,
                                                    std::vector<ContentProblem>& out) {
    const Transformation* t = c.TransformationPation.get();
    if (!t) return;
    bodies::reportDisagreement("GamePlayers", c.GamePlayers, "Transformation.RobotList",
                               t->RobotList, out);
    bodies::reportDisagreement("cars", c.cars, "Transformation.CarList", t->CarList, out);
    bodies::reportDisagreement("buses", c.buses, "Transformation.BusList", t->BusList, out);
}

void vGameController::Start() {
    // Comes before applyHud, which reads vehicleNumber, and before the first frame's end checks,
    // which would otherwise see the flags of the level before.
    levelStart();
    LevelEnd_Condition = false;
    base_ = hud::Phase::Instructions;
    paused_ = false;
    Current_Player = scene::entry(GamePlayers, 0);
    Player_animator = Current_Player ? Current_Player->getComponent<Animator>() : nullptr;
    BG_sound = world().findWithTag("sound");
    if (AudioSource* music = BG_sound ? BG_sound->getComponent<AudioSource>() : nullptr)
        music->stop();
    else
        log().error("vGameController: no active object tagged \"sound\" with a sound source");
    activateChosenRobotAndLevel();
    showMagicSpellInItsLevels();
    refreshScore();
    applyHud();
    // Looked up again after activation, so that the robot found by tag replaces entry 0. When none
    // is found the reference becomes empty, and the steps that use it are skipped.
    Current_Player = world().findWithTag("Player");
    Player_animator = Current_Player ? Current_Player->getComponent<Animator>() : nullptr;
    if (!Current_Player)
        log().error("vGameController: no active object tagged \"Player\" after robot " +
                    std::to_string(robotIndex()) + " was activated");
}

void vGameController::activateChosenRobotAndLevel() {
    int r = robotIndex();
    scene::setActive(scene::entry(GamePlayers, r), true);
    scene::setActive(scene::entry(Player_Profile, r), true);
    // The vehicles are only remembered here; their activity is left as it is.
    car = scene::entry(cars, r);
    bus = scene::entry(buses, r);
    if (!scene::entry(GamePlayers, r) || !car || !bus)
        log().error("vGameController: robot index " + std::to_string(r) +
                    " has no entry in GamePlayers, cars or buses");
    // Level numbers start at 1 and the list at 0, so level 5 is Levels[4]. With nothing stored,
    // level 1 opens.
    int n = currentLevel(1);
    if (GameObject* level = scene::entry(Levels, n - 1))
        level->setActive(true);
    else
        log().error("vGameController: level " + std::to_string(n) + " has no object in Levels (" +
                    std::to_string(Levels.size()) + " entries)");
}

// Recognises the level by its object's activity, not by the stored number, so it must run after
// activateChosenRobotAndLevel. One active match is enough.
void vGameController::showMagicSpellInItsLevels() {
    for (int index : kMagicSpellLevels) {
        GameObject* level = scene::entry(Levels, index);
        if (level && level->activeInHierarchy()) {
            scene::setActive(MegicSpell_Btn, true);
            return;
        }
    }
}

void vGameController::Continue() {
    // A second press finds the phase changed and does nothing, so it cannot restart the music or
    // turn the robot again.
    if (phase() != hud::Phase::Instructions) return;
    if (AudioSource* music = BG_sound ? BG_sound->getComponent<AudioSource>() : nullptr)
        music->play();
    // Set before the timed-level step, so the phase is no longer Instructions when RobotToCar
    // runs.
    base_ = hud::Phase::Playing;
    applyHud();
    if (timedLevel()) {
        if (TransformationPation) TransformationPation->RobotToCar();
        Time_Runnig = true;
    }
}

// Works the phase out on demand, strongest condition first: a pause covers everything, an open
// story covers only the instructions and play, and an ending never gives way to a story canvas
// that is still open.
hud::Phase vGameController::phase() const {
    if (paused_) return hud::Phase::Paused;
    bool overPlay = base_ == hud::Phase::Instructions || base_ == hud::Phase::Playing;
    if (overPlay && Story_Canvas && Story_Canvas->activeSelf()) return hud::Phase::Story;
    return base_;
}

void vGameController::applyHud() {
    hud::Situation s;
    s.phase = phase();
    s.body = Transformation::vehicleNumber;
    s.handingOver = TransformationPation && TransformationPation->handingOver();
    s.timedLevel = timedLevel();
    s.completion = completion_;
    s.endStep = endStep_;
    // Walks the enum by number up to Count, so a new part must stand before Count and needs a case
    // in setPart.
    for (int i = 0; i < static_cast<int>(hud::Part::Count); ++i) {
        auto part = static_cast<hud::Part>(i);
        hud::Show show = hud::rule(part, s);
        // Keep leaves the part as it is, so whatever state it was given before survives this pass.
        if (show != hud::Show::Keep) setPart(part, show == hud::Show::On);
    }
}

void vGameController::setPart(hud::Part part, bool on) {
    using P = hud::Part;
    switch (part) {
    case P::InstructionPanel:
        return scene::setActive(Instruction_Pannel, on);
    case P::MobileButtons:
        return scene::setActive(Mobile_Buttons, on);
    case P::Sticks:
        // Only the images are switched. The stick objects stay active, so the search by tag, which
        // finds active objects, can reach them again.
        return scene::setStickImages(world(), on);
    case P::Gas:
        return scene::setActive(Gas, on);
    case P::Brake:
        return scene::setActive(Brake, on);
    case P::Steering:
        return scene::setActive(Steering, on);
    case P::SteeringImage:
        // Switches only the Image, while the case above switches the whole object, so the wheel
        // can be active without being drawn.
        return scene::setImage(Steering.get(), on);
    case P::RobotControls:
        return scene::setActive(Robot, on);
    case P::MapMap:
        return scene::setActive(MapMap, on);
    case P::MiniMap:
        return scene::setActive(Mini_Map, on);
    case P::KillShill:
        return scene::setActive(KillShill, on);
    case P::PauseButton:
        return scene::setActive(Pause_Btn, on);
    case P::PowerButton:
        return scene::setActive(Power1_Btn, on);
    case P::SprintButton:
        return scene::setActive(Sprint_Btn, on);
    case P::MagicSpellButton:
        return scene::setActive(MegicSpell_Btn, on);
    case P::HealthBar:
        return setHealthBarImages(on);
    case P::Portrait:
        return scene::setActive(scene::entry(Player_Profile, robotIndex()), on);
    case P::Timer:
        return scene::setActive(TimerImage, on);
    case P::PausePanel:
        return scene::setActive(MPause_canvas, on);
    case P::CarCanvas:
        return scene::setActive(VehicleCanvas_car, on);
    case P::BusCanvas:
        return scene::setActive(VehicleCanvas_bus, on);
    case P::CarFire:
        return scene::setActive(CarFire, on);
    case P::BusFire:
        return scene::setActive(BusFire, on);
    case P::RobotButton:
        return scene::setActive(RobotButton, on);
    case P::FireButton:
        return scene::setActive(FireButton, on);
    case P::Count:
        return;
    }
}

// An end sequence begins: a turn still handing over is finished without its controls, so
// nothing switches the driving controls back on over the result panel.
void vGameController::beginEnd(hud::Phase phase, bool completion) {
    if (TransformationPation) TransformationPation->endPending();
    base_ = phase;
    // Must be set before endStep, which uses it to choose the step that counts as the result.
    completion_ = completion;
    endStep(0);
}

// Records how far the ending has come, for the HUD rules. The last step of the running ending also
// turns the phase into Result, where pause() is refused.
void vGameController::endStep(int step) {
    endStep_ = step;
    if (step == (completion_ ? hud::kCompletionResult : hud::kFailureResult))
        base_ = hud::Phase::Result;
    applyHud();
}

// Gives nullptr for an unknown number as well as for an unset body, so callers test the result or
// pass it to null-tolerant helpers.
GameObject* vGameController::body(int number) const {
    switch (number) {
    case bodies::Robot:
        return Current_Player.get();
    case bodies::Car:
        return car.get();
    case bodies::Bus:
        return bus.get();
    default:
        return nullptr;
    }
}

void vGameController::Update() {
    FireButton = world().findWithTag("FireButton");
    // LevelEnemies was copied in an earlier LateUpdate, so a newly published target reaches this
    // label one frame later.
    Killeft = LevelEnemies - kill;
    // With a target of 6 and 2 kills, Killeft is 4, and a story level shows 3.
    setLabel(EnemyLeft, std::to_string(levelHasStory() ? Killeft - 1 : Killeft));
}

void vGameController::LateUpdate() {
    setLabel(TimerText, convertToHHMMSS(StartTime));
    // Copied before level_Complete uses it, because levelStart leaves the former level's value in
    // place.
    LevelEnemies = level_setting::enemies_count;
    setLabel(TotalEnemiesInLevel,
             std::to_string(levelHasStory() ? LevelEnemies - 1 : LevelEnemies));
    LevelEnd_Condition = level_setting::EndCondition || Check_MComplete;
    // Once an ending has begun, the bar keeps its last fill.
    if (!Check_MFailed) showHealthBar();
    failIfAVehicleIsWrecked();
    // Comes before failIfRobotDead, so when the last kill and the robot's death fall in the same
    // frame, completion is tested first.
    level_Complete(LevelEnemies);
    bookBonus();
    refreshScore();
    failIfRobotDead();
}

void vGameController::showHealthBar() {
    if (!Health_Bar_Front) return;
    // A number that names no body leaves the bar unchanged instead of emptying it.
    if (Transformation::vehicleNumber < 0 || Transformation::vehicleNumber >= bodies::Count) return;
    // Health of 0 to 100 becomes a fill of 0 to 1, so 75 fills three quarters.
    Health_Bar_Front->setFillAmount(healthOf(body(Transformation::vehicleNumber)) / 100);
}

// A wrecked car or bus ends the level for the robot too, whichever body is in play.
void vGameController::failIfAVehicleIsWrecked() {
    bool wrecked = false;
    for (int vehicle : bodies::Vehicles) {
        CharacterHealth* health = scene::healthOf(body(vehicle));
        // A missing vehicle, or one without health, does not count as wrecked.
        wrecked = wrecked || (health && health->currentHealth() <= 0);
    }
    if (!wrecked) return;
    // Only takes the robot's health. The failure itself is started by failIfRobotDead later in the
    // same LateUpdate.
    if (CharacterHealth* robot = robotHealth()) robot->setHealth(0);
}

// Completes when the kill counter reaches the target or passes it (several kills counted in
// one frame); Check_MFailed, set by the sequence's first step, makes it fire once.
void vGameController::level_Complete(int enemies) {
    if (kill < enemies || Check_MFailed) return;
    scene::setActive(MCompleteImage, true);
    // Only the label is written here, "700" for 7 kills; MC books the coins when the result panel
    // opens.
    setLabel(MComplete_Score, std::to_string(kill * kCoinsPerKill));
    startRoutine(MC());
}

// Every bonus collected since the last frame is paid, also two raised in the same frame.
void vGameController::bookBonus() {
    if (!Pick_Bonus::adding) return;
    // Three waiting bonuses pay 300 coins in one booking, with a single sound.
    int bonuses = Pick_Bonus::takeWaiting();
    playSound(Sound_Bonus);
    addCoins(kCoinsPerBonus * bonuses);
}

void vGameController::failIfRobotDead() {
    CharacterHealth* robot = robotHealth();
    if (!robot || robot->currentHealth() > 0 || Check_MFailed) return;
    // Set before the routine starts, so the next frames do not start it again.
    Check_MFailed = true;
    // Uses the same default of 1 as the activation, so with nothing stored it still hides the
    // level that was opened.
    scene::setActive(levelObject(1), false);
    startRoutine(dead());
}

// The result panel follows waits of 2, 1 and 2 seconds, 5 in all. What must be settled at the
// moment of completion, freezing the vehicles and storing the stars, comes before the first wait.
Routine vGameController::MC() {
    endPlayForCompletion();
    awardStarsByHealth();
    // Runs second so that the time result replaces the health result: a race finished with health
    // 90 after 200 s first stores 3 and then 2.
    if (timedLevel()) awardStarsByTime();
    co_await WaitForSeconds{2};
    scene::setActive(MCompleteImage, false);
    scene::setActive(scene::entry(CompleteParticle, Transformation::vehicleNumber), true);
    co_await WaitForSeconds{1};
    mission_complete();
    scene::setActive(scene::entry(CompleteParticle, Transformation::vehicleNumber), false);
    co_await WaitForSeconds{2};
    RequestBigBannerAd();
    scene::setActive(MComplete_canvas, true);
    endStep(hud::kCompletionResult);
    addCoins(kill * kCoinsPerKill);
    // Reset last, because the particle entry shown and hidden above is chosen by this number.
    Transformation::vehicleNumber = 0;
}

void vGameController::endPlayForCompletion() {
    MissionComplete = true;
    // Set on a win too: it stops the health bar updates, a second completion and a failure during
    // the sequence.
    Check_MFailed = true;
    beginEnd(hud::Phase::Completing, true);
    // The vehicles stop where they are: every position and rotation axis frozen.
    R_Car = car ? car->getComponent<Rigidbody>() : nullptr;
    if (Rigidbody* frozen = R_Car.get()) frozen->freezeAll();
    if (Rigidbody* frozen = bus ? bus->getComponent<Rigidbody>() : nullptr) frozen->freezeAll();
}

void vGameController::awardStarsByHealth() {
    CharacterHealth* robot = robotHealth();
    if (!robot) return;
    // Health below 0 gives no value, and then the stored stars and starsNumber stay as they were.
    if (auto stars = level_rules::starsByHealth(robot->currentHealth())) awardStars(*stars);
}

void vGameController::awardStarsByTime() {
    setLabel(CompleteTimerText, convertToHHMMSS(StartTime));
    if (auto stars = level_rules::starsByTime(StartTime)) awardStars(*stars);
}

void vGameController::awardStars(int stars) {
    app().prefs().setInt(keys::stars(currentLevel(0)), stars);
    starsNumber = stars;
}

// MC calls this after 3 seconds, so the level's completion is stored later than its stars.
void vGameController::mission_complete() {
    ShowInterstitial();
    LevelManager::LevelCompleted(app().prefs());
    playSound(Sound_Win);
    if (Player_animator) Player_animator->play("Victory2");
}

// The failure panel follows three waits of 1 second. The calls to endStep in between let the HUD
// change in stages, and the values the last steps need, kill and vehicleNumber, are cleared at the
// very end.
Routine vGameController::dead() {
    Check_MFailed = true;
    playSound(Sound_Fail);
    beginEnd(hud::Phase::Failing, false);
    scene::setActive(MFailedImage, true);
    co_await WaitForSeconds{1};
    scene::setActive(TimeUp_image, false);
    ShowInterstitial();
    scene::setActive(MFailedImage, false);
    RequestBigBannerAd();
    endStep(hud::kFailureAfter1s);
    co_await WaitForSeconds{1};
    endStep(hud::kFailureAfter2s);
    co_await WaitForSeconds{1};
    moveDeadBodyOutOfView();
    showFailedPanel();
    // Kills are paid on a lost level too, 400 coins for 4, and must be paid before kill is cleared
    // below.
    addCoins(kill * kCoinsPerKill);
    Transformation::vehicleNumber = 0;
    kill = 0;
}

void vGameController::moveDeadBodyOutOfView() {
    GameObject* camera = world().findWithTag("MainCamera");
    auto pushAway = [](GameObject* body) {
        if (!body) return;
        Vec3 p = body->transform().localPosition();
        // Only the local x changes, so the body leaves the view sideways at its old height.
        body->transform().setLocalPosition({p.x + 1000, p.y, p.z});
    };
    if (Transformation::vehicleNumber == bodies::Robot) {
        // The follow camera is switched off first; otherwise it could go after the body to its new
        // place.
        if (auto* follow = camera ? camera->getComponent<RobotFollowCamera>() : nullptr)
            follow->setEnabled(false);
        pushAway(body(bodies::Robot));
    } else if (bodies::isVehicle(Transformation::vehicleNumber)) {
        if (auto* follow = camera ? camera->getComponent<VehicleFollowCamera>() : nullptr)
            follow->setEnabled(false);
        // Both vehicles are moved, whichever one was being driven.
        for (int vehicle : bodies::Vehicles)
            pushAway(body(vehicle));
    }
}

void vGameController::showFailedPanel() {
    scene::setActive(MFailed_canvas, true);
    // Turns the phase into Result as well as updating the HUD.
    endStep(hud::kFailureResult);
    setLabel(MFailed_Score, std::to_string(kill * kCoinsPerKill));
}

// The pause also stretches an end sequence under way; it is refused only where nothing runs
// that it could hold (the instructions, the result) and while already paused.
void vGameController::pause() {
    hud::Phase now = phase();
    if (now == hud::Phase::Instructions || now == hud::Phase::Paused || now == hud::Phase::Result)
        return;
    if (bodies::isVehicle(Transformation::vehicleNumber))
        RobotButton = world().findWithTag("RobotButton");
    RequestBigBannerAd();
    // Must be set before applyHud, which learns of the pause through phase().
    paused_ = true;
    applyHud();
    time().scales().request(kPauseReason, kPauseTimeScale);
}

void vGameController::resume() {
    if (!paused_) return;
    ShowInterstitial();
    HideBigBanner();
    // Cleared before applyHud, so the HUD returns to the phase beneath the pause, be it play, a
    // story or an ending.
    paused_ = false;
    time().scales().release(kPauseReason);
    applyHud();
}

void vGameController::story_continue() {
    if (phase() != hud::Phase::Story) return;
    // Closing the canvas is what ends the Story phase, so the applyHud below already works with
    // base_ again.
    scene::setActive(Story_Canvas, false);
    ContinueAfterStory = true;
    Active_Enemies = true;
    ++Story::continues;
    applyHud();
}

void vGameController::Restart() {
    ShowInterstitial();
    HideBigBanner();
    // A loading screen waits in game time: at the pause speed of 0.00001 its 8 s would last 800000
    // s.
    time().scales().release(kPauseReason);
    Time_Runnig = false;
    scene::setActive(MPause_canvas, false);
    world().loadScene("Loading");
}

void vGameController::Next_Level() {
    ShowInterstitial();
    HideBigBanner();
    // Clears the kills that MC leaves standing; dead clears them itself.
    kill = 0;
    world().loadScene("LevelManager");
}

void vGameController::home() {
    ShowInterstitial();
    HideBigBanner();
    time().scales().release(kPauseReason);
    BannerAd::showBanner = false;
    world().loadScene("Loadingmm");
}

void vGameController::Rate_now() {
    app().urls().open(app().settings().store.gamePage);
    BannerAd::showBanner = false;
    HideBigBanner();
    world().loadScene("Loadingmm");
}

void vGameController::exit() {
    time().scales().release(kPauseReason);
    app().quit();
}

std::string vGameController::convertToHHMMSS(float seconds) {
    // Besides formatting, a call advances the race clock by the frame time while the clock runs.
    // `seconds` was copied before the addition, so the text shows the time without this frame.
    if (Time_Runnig) StartTime += time().deltaTime();
    return level_rules::timerText(seconds);
}

std::string vGameController::doubleDigitFormat(unsigned value) {
    return level_rules::doubleDigitFormat(value);
}

int vGameController::robotIndex() const {
    // Read from the store on each call; with nothing stored it is robot 0.
    return app().prefs().getInt(keys::CurrentItemInPlay, 0);
}

int vGameController::currentLevel(int defaultLevel) const {
    return app().prefs().getInt(keys::CurrentLevel, defaultLevel);
}

bool vGameController::timedLevel() const {
    return level_rules::isTimedLevel(currentLevel(0));
}

GameObject* vGameController::levelObject(int defaultLevel) const {
    // A default of 0 becomes index -1, for which entry() gives nullptr.
    return scene::entry(Levels, currentLevel(defaultLevel) - 1);
}

// A level with a story sequence on its object counts the story's own trigger among its
// kills, so the labels show one fewer.
bool vGameController::levelHasStory() const {
    GameObject* level = levelObject(0);
    Story* story = level ? level->getComponent<Story>() : nullptr;
    // A disabled Story does not count, and the labels then show the full numbers.
    return story && story->enabled();
}

CharacterHealth* vGameController::robotHealth() const {
    return scene::healthOf(Current_Player.get());
}

float vGameController::healthOf(const Ref<GameObject>& body) const {
    CharacterHealth* health = scene::healthOf(body.get());
    // Missing health reads as 0 and empties the bar. The wreck and death checks use
    // scene::healthOf instead, so there a missing body is not taken for a dead one.
    return health ? health->currentHealth() : 0;
}

void vGameController::setHealthBarImages(bool enabled) {
    if (Health_Bar_Front) Health_Bar_Front->setEnabled(enabled);
    if (Health_Bar_Back) Health_Bar_Back->setEnabled(enabled);
}

void vGameController::setLabel(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void vGameController::refreshScore() {
    setLabel(Score, std::to_string(app().prefs().getInt(keys::Score, 0)));
}

void vGameController::addCoins(int coins) {
    Prefs& prefs = app().prefs();
    // The store holds the running total, so the sum is read, raised and written back: 250 coins
    // and 3 kills at 100 make 550.
    prefs.setInt(keys::Score, prefs.getInt(keys::Score, 0) + coins);
    refreshScore();
}

void vGameController::playSound(const Ref<AudioSource>& sound) {
    if (sound) sound->play();
}

void vGameController::ShowInterstitial() {
    // Called by name at the moment of use, so no reference to the ad object is kept here.
    late::call(world(), late::ShowInterstitial);
}

void vGameController::RequestBigBannerAd() {
    late::call(world(), late::RequestBigBannerAd);
}

void vGameController::HideBigBanner() {
    late::call(world(), late::HideBigBanner);
}

} // namespace gs
