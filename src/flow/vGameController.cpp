#include "flow/vGameController.h"

#include "flow/late_calls.h"
#include "flow/level_manager.h"
#include "flow/level_rules.h"
#include "flow/level_setting.h"
#include "flow/progress_keys.h"
#include "flow/scene_objects.h"
#include "platform/character_health.h"
#include "platform/log.h"
#include "platform/robot_follow_camera.h"
#include "platform/vehicle_follow_camera.h"

namespace gs {

int vGameController::kill = 0;
int vGameController::LevelEnemies = 0;
bool vGameController::Check_MFailed = false;
bool vGameController::Check_MComplete = false;
bool vGameController::MissionComplete = false;
int vGameController::starsNumber = 0;
bool vGameController::Time_Runnig = false;
bool vGameController::Active_Enemies = false;
bool vGameController::ContinueAfterStory = false;
GS_STATIC(vGameController, kill);
GS_STATIC(vGameController, LevelEnemies);
GS_STATIC(vGameController, Check_MFailed);
GS_STATIC(vGameController, Check_MComplete);
GS_STATIC(vGameController, MissionComplete);
GS_STATIC(vGameController, starsNumber);
GS_STATIC(vGameController, Time_Runnig);
GS_STATIC(vGameController, Active_Enemies);
GS_STATIC(vGameController, ContinueAfterStory);
GS_COMPONENT(vGameController);

namespace {
// Not 0, so that unscaled routines and the GUI keep running behind the pause panel.
constexpr float kPauseTimeScale = 0.00001f;
constexpr int kCoinsPerKill = 100;
constexpr int kCoinsPerBonus = 100;
// Indices in Levels of the levels that show the magic spell button: 4, 7, 8, 9 and 10.
constexpr int kMagicSpellLevels[] = {3, 6, 7, 8, 9};
constexpr size_t kMinimumLevels = 10;
constexpr size_t kBodies = 3; // robot, car, bus
} // namespace

void vGameController::describe(Describe<vGameController>& d) {
    using C = vGameController;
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
    auto perRobot = [&](const char* field, const std::vector<Ref<GameObject>>& list) {
        if (list.size() != robots)
            out.push_back({field, "holds " + std::to_string(list.size()) +
                                      " entries; GamePlayers holds " + std::to_string(robots) +
                                      " (one per robot)"});
    };
    perRobot("Player_Profile", c.Player_Profile);
    perRobot("cars", c.cars);
    perRobot("buses", c.buses);
    if (c.CompleteParticle.size() != kBodies)
        out.push_back({"CompleteParticle", "holds " + std::to_string(c.CompleteParticle.size()) +
                                               " entries; needs 3 (robot, car, bus)"});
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
}

void vGameController::Start() {
    kill = 0;
    LevelEnd_Condition = false;
    // A level always begins on foot with the race clock stopped, whatever the level before
    // was left in (a vehicle, a running race).
    Transformation::vehicleNumber = 0;
    Time_Runnig = false;
    Current_Player = scene::entry(GamePlayers, 0);
    Player_animator = Current_Player ? Current_Player->getComponent<Animator>() : nullptr;
    Check_MComplete = false;
    Check_MFailed = false;
    BG_sound = world().findWithTag("sound");
    if (AudioSource* music = BG_sound ? BG_sound->getComponent<AudioSource>() : nullptr)
        music->stop();
    else
        log().error("vGameController: no active object tagged \"sound\" with a sound source");
    Active_Enemies = false;
    ContinueAfterStory = false;
    activateChosenRobotAndLevel();
    showMagicSpellInItsLevels();
    refreshScore();
    scene::setActive(Instruction_Pannel, true);
    scene::setActive(Mobile_Buttons, false);
    scene::setStickImages(world(), false);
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
    car = scene::entry(cars, r);
    bus = scene::entry(buses, r);
    if (!scene::entry(GamePlayers, r) || !car || !bus)
        log().error("vGameController: robot index " + std::to_string(r) +
                    " has no entry in GamePlayers, cars or buses");
    int n = currentLevel(1);
    if (GameObject* level = scene::entry(Levels, n - 1))
        level->setActive(true);
    else
        log().error("vGameController: level " + std::to_string(n) + " has no object in Levels (" +
                    std::to_string(Levels.size()) + " entries)");
}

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
    if (AudioSource* music = BG_sound ? BG_sound->getComponent<AudioSource>() : nullptr)
        music->play();
    scene::setActive(Instruction_Pannel, false);
    scene::setActive(Mobile_Buttons, true);
    scene::setStickImages(world(), true);
    if (timedLevel()) {
        if (TransformationPation) TransformationPation->RobotToCar();
        scene::setActive(TimerImage, true);
        Time_Runnig = true;
    }
}

void vGameController::Update() {
    FireButton = world().findWithTag("FireButton");
    Killeft = LevelEnemies - kill;
    setLabel(EnemyLeft, std::to_string(levelHasStory() ? Killeft - 1 : Killeft));
}

void vGameController::LateUpdate() {
    setLabel(TimerText, convertToHHMMSS(StartTime));
    LevelEnemies = level_setting::enemies_count;
    setLabel(TotalEnemiesInLevel,
             std::to_string(levelHasStory() ? LevelEnemies - 1 : LevelEnemies));
    LevelEnd_Condition = level_setting::EndCondition || Check_MComplete;
    if (!Check_MFailed) showHealthBar();
    failIfAVehicleIsWrecked();
    level_Complete(LevelEnemies);
    bookBonus();
    refreshScore();
    failIfRobotDead();
}

void vGameController::showHealthBar() {
    if (!Health_Bar_Front) return;
    switch (Transformation::vehicleNumber) {
    case 0:
        Health_Bar_Front->setFillAmount(healthOf(Current_Player) / 100);
        break;
    case 1:
        Health_Bar_Front->setFillAmount(healthOf(car) / 100);
        break;
    case 2:
        Health_Bar_Front->setFillAmount(healthOf(bus) / 100);
        break;
    default:
        break;
    }
}

// A wrecked car or bus ends the level for the robot too, whichever body is in play.
void vGameController::failIfAVehicleIsWrecked() {
    CharacterHealth* carHealth = scene::healthOf(car.get());
    CharacterHealth* busHealth = scene::healthOf(bus.get());
    bool wrecked = (carHealth && carHealth->currentHealth() <= 0) ||
                   (busHealth && busHealth->currentHealth() <= 0);
    if (!wrecked) return;
    if (CharacterHealth* robot = robotHealth()) robot->setHealth(0);
}

// Completes when the kill counter reaches the target or passes it (several kills counted in
// one frame); Check_MFailed, set by the sequence's first step, makes it fire once.
void vGameController::level_Complete(int enemies) {
    if (kill < enemies || Check_MFailed) return;
    scene::setActive(MCompleteImage, true);
    setLabel(MComplete_Score, std::to_string(kill * kCoinsPerKill));
    startRoutine(MC());
}

void vGameController::bookBonus() {
    if (late::flag(late::BonusAdding) != true) return;
    late::setFlag(late::BonusAdding, false);
    playSound(Sound_Bonus);
    addCoins(kCoinsPerBonus);
}

void vGameController::failIfRobotDead() {
    CharacterHealth* robot = robotHealth();
    if (!robot || robot->currentHealth() > 0 || Check_MFailed) return;
    Check_MFailed = true;
    scene::setActive(levelObject(1), false);
    startRoutine(dead());
}

Routine vGameController::MC() {
    endPlayForCompletion();
    awardStarsByHealth();
    if (timedLevel()) awardStarsByTime();
    scene::setActive(Mini_Map, false);
    scene::setActive(Sprint_Btn, false);
    setHealthBarImages(false);
    co_await WaitForSeconds{2};
    scene::setActive(MCompleteImage, false);
    scene::setActive(scene::entry(CompleteParticle, Transformation::vehicleNumber), true);
    co_await WaitForSeconds{1};
    mission_complete();
    scene::setActive(scene::entry(CompleteParticle, Transformation::vehicleNumber), false);
    co_await WaitForSeconds{2};
    RequestBigBannerAd();
    scene::setActive(MComplete_canvas, true);
    scene::setActive(Robot, false);
    scene::setActive(Gas, false);
    scene::setActive(Brake, false);
    scene::setActive(Steering, false);
    addCoins(kill * kCoinsPerKill);
    Transformation::vehicleNumber = 0;
}

void vGameController::endPlayForCompletion() {
    MissionComplete = true;
    Check_MFailed = true;
    scene::setStickImages(world(), false);
    for (const Ref<GameObject>* o : {&KillShill, &VehicleCanvas_car, &VehicleCanvas_bus,
                                     &Mobile_Buttons, &Pause_Btn, &Power1_Btn})
        scene::setActive(*o, false);
    scene::setActive(scene::entry(Player_Profile, robotIndex()), false);
    scene::setActive(MegicSpell_Btn, false);
    // The vehicles stop where they are: every position and rotation axis frozen.
    R_Car = car ? car->getComponent<Rigidbody>() : nullptr;
    if (Rigidbody* body = R_Car.get()) body->freezeAll();
    if (Rigidbody* body = bus ? bus->getComponent<Rigidbody>() : nullptr) body->freezeAll();
    hideFireButton();
}

void vGameController::awardStarsByHealth() {
    CharacterHealth* robot = robotHealth();
    if (!robot) return;
    if (auto stars = level_rules::starsByHealth(robot->currentHealth())) awardStars(*stars);
}

void vGameController::awardStarsByTime() {
    setLabel(CompleteTimerText, convertToHHMMSS(StartTime));
    scene::setActive(TimerImage, false);
    if (auto stars = level_rules::starsByTime(StartTime)) awardStars(*stars);
}

void vGameController::awardStars(int stars) {
    app().prefs().setInt(keys::stars(currentLevel(0)), stars);
    starsNumber = stars;
}

void vGameController::mission_complete() {
    ShowInterstitial();
    LevelManager::LevelCompleted(app().prefs());
    playSound(Sound_Win);
    if (Player_animator) Player_animator->play("Victory2");
}

Routine vGameController::dead() {
    Check_MFailed = true;
    playSound(Sound_Fail);
    scene::setActive(KillShill, false);
    scene::setActive(MFailedImage, true);
    co_await WaitForSeconds{1};
    scene::setActive(TimeUp_image, false);
    ShowInterstitial();
    scene::setActive(MFailedImage, false);
    RequestBigBannerAd();
    setHealthBarImages(false);
    scene::setActive(scene::entry(Player_Profile, robotIndex()), false);
    co_await WaitForSeconds{1};
    hideFireButton();
    co_await WaitForSeconds{1};
    moveDeadBodyOutOfView();
    showFailedPanel();
    addCoins(kill * kCoinsPerKill);
    Transformation::vehicleNumber = 0;
    kill = 0;
}

void vGameController::moveDeadBodyOutOfView() {
    GameObject* camera = world().findWithTag("MainCamera");
    auto pushAway = [](GameObject* body) {
        if (!body) return;
        Vec3 p = body->transform().localPosition();
        body->transform().setLocalPosition({p.x + 1000, p.y, p.z});
    };
    if (Transformation::vehicleNumber == 0) {
        if (auto* follow = camera ? camera->getComponent<RobotFollowCamera>() : nullptr)
            follow->setEnabled(false);
        pushAway(Current_Player.get());
    } else if (Transformation::vehicleNumber == 1 || Transformation::vehicleNumber == 2) {
        if (auto* follow = camera ? camera->getComponent<VehicleFollowCamera>() : nullptr)
            follow->setEnabled(false);
        pushAway(car.get());
        pushAway(bus.get());
    }
}

void vGameController::showFailedPanel() {
    scene::setActive(MFailed_canvas, true);
    for (const Ref<GameObject>* o : {&Mobile_Buttons, &Robot, &Gas, &Brake, &Steering})
        scene::setActive(*o, false);
    scene::setStickImages(world(), false);
    for (const Ref<GameObject>* o : {&VehicleCanvas_car, &VehicleCanvas_bus, &Mini_Map, &Pause_Btn,
                                     &Power1_Btn, &MegicSpell_Btn, &Sprint_Btn})
        scene::setActive(*o, false);
    setLabel(MFailed_Score, std::to_string(kill * kCoinsPerKill));
}

void vGameController::pause() {
    if (Transformation::vehicleNumber == 1) {
        RobotButton = world().findWithTag("RobotButton");
        scene::setActive(RobotButton, false);
        scene::setActive(CarFire, false);
        scene::setActive(VehicleCanvas_car, false);
    }
    if (Transformation::vehicleNumber == 2) {
        RobotButton = world().findWithTag("RobotButton");
        scene::setActive(RobotButton, false);
        scene::setActive(BusFire, false);
        scene::setActive(VehicleCanvas_bus, false);
    }
    RequestBigBannerAd();
    scene::setActive(MapMap, false);
    scene::setStickImages(world(), false);
    for (const Ref<GameObject>* o : {&Gas, &Brake, &Robot})
        scene::setActive(*o, false);
    scene::setActive(MPause_canvas, true);
    setHealthBarImages(false);
    scene::setActive(scene::entry(Player_Profile, robotIndex()), false);
    scene::setActive(Mobile_Buttons, false);
    time().setTimeScale(kPauseTimeScale);
    scene::setImage(Steering.get(), false);
    if (timedLevel()) scene::setActive(TimerImage, false);
}

void vGameController::resume() {
    ShowInterstitial();
    HideBigBanner();
    scene::setActive(MapMap, true);
    setHealthBarImages(true);
    scene::setActive(scene::entry(Player_Profile, robotIndex()), true);
    for (const Ref<GameObject>* o : {&Mobile_Buttons, &Gas, &Brake})
        scene::setActive(*o, true);
    time().setTimeScale(1);
    scene::setActive(MPause_canvas, false);
    scene::setImage(Steering.get(), true);
    if (Transformation::vehicleNumber == 1)
        for (const Ref<GameObject>* o : {&CarFire, &RobotButton, &VehicleCanvas_car})
            scene::setActive(*o, true);
    if (timedLevel()) scene::setActive(TimerImage, true);
    if (Transformation::vehicleNumber == 2)
        for (const Ref<GameObject>* o : {&BusFire, &RobotButton, &VehicleCanvas_bus})
            scene::setActive(*o, true);
    if (Transformation::vehicleNumber == 0) scene::setStickImages(world(), true);
}

void vGameController::story_continue() {
    if (Transformation::vehicleNumber == 1) {
        scene::setActive(VehicleCanvas_car, true);
        scene::setActive(CarFire, true);
    }
    if (Transformation::vehicleNumber == 2) {
        scene::setActive(VehicleCanvas_bus, true);
        scene::setActive(BusFire, true);
    }
    scene::setActive(Story_Canvas, false);
    ContinueAfterStory = true;
    Active_Enemies = true;
}

void vGameController::Restart() {
    ShowInterstitial();
    HideBigBanner();
    time().setTimeScale(1);
    Time_Runnig = false;
    scene::setActive(MPause_canvas, false);
    world().loadScene("Loading");
}

void vGameController::Next_Level() {
    ShowInterstitial();
    HideBigBanner();
    kill = 0;
    world().loadScene("LevelManager");
}

void vGameController::home() {
    ShowInterstitial();
    HideBigBanner();
    time().setTimeScale(1);
    late::setFlag(late::ShowBanner, false);
    world().loadScene("Loadingmm");
}

void vGameController::Rate_now() {
    app().urls().open(app().settings().store.gamePage);
    late::setFlag(late::ShowBanner, false);
    HideBigBanner();
    world().loadScene("Loadingmm");
}

void vGameController::exit() {
    time().setTimeScale(1);
    app().quit();
}

std::string vGameController::convertToHHMMSS(float seconds) {
    if (Time_Runnig) StartTime += time().deltaTime();
    return level_rules::timerText(seconds);
}

std::string vGameController::doubleDigitFormat(unsigned value) {
    return level_rules::doubleDigitFormat(value);
}

int vGameController::robotIndex() const {
    return app().prefs().getInt(keys::CurrentItemInPlay, 0);
}

int vGameController::currentLevel(int defaultLevel) const {
    return app().prefs().getInt(keys::CurrentLevel, defaultLevel);
}

bool vGameController::timedLevel() const {
    return level_rules::isTimedLevel(currentLevel(0));
}

GameObject* vGameController::levelObject(int defaultLevel) const {
    return scene::entry(Levels, currentLevel(defaultLevel) - 1);
}

// A level with a story sequence on its object counts the story's own trigger among its
// kills, so the labels show one fewer.
bool vGameController::levelHasStory() const {
    GameObject* level = levelObject(0);
    return level && late::hasEnabledComponent(*level, late::StorySequence);
}

CharacterHealth* vGameController::robotHealth() const {
    return scene::healthOf(Current_Player.get());
}

float vGameController::healthOf(const Ref<GameObject>& body) const {
    CharacterHealth* health = scene::healthOf(body.get());
    return health ? health->currentHealth() : 0;
}

void vGameController::hideFireButton() {
    scene::setActive(FireButton, false);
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
    prefs.setInt(keys::Score, prefs.getInt(keys::Score, 0) + coins);
    refreshScore();
}

void vGameController::playSound(const Ref<AudioSource>& sound) {
    if (sound) sound->play();
}

void vGameController::ShowInterstitial() {
    late::call(world(), late::ShowInterstitial);
}

void vGameController::RequestBigBannerAd() {
    late::call(world(), late::RequestBigBannerAd);
}

void vGameController::HideBigBanner() {
    late::call(world(), late::HideBigBanner);
}

} // namespace gs
