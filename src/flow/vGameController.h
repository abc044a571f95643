#pragma once
// The level controller: starts the chosen robot and level, shows the instructions until the
// player continues, keeps the HUD up to date every frame, decides completion (the kill
// counter reaches the level's target) and failure (the robot's health reaches 0), runs the
// timed completion and failure sequences, and answers the HUD's pause, resume and leaving
// buttons. The level-wide shared state is static: the other level scripts raise `kill` and
// set flags, and this controller reads them every frame.
//
// Calls on the ad manager ("AdsManager": ShowInterstitial; "BigBannerAd": RequestBigBannerAd,
// HideBigBanner) are looked up by name at the moment of use (flow/late_calls.h); when they are
// absent the request is skipped. The banner flag is BannerAd::showBanner; collected coin
// bonuses come from Pick_Bonus; the story sequences (Story) count each story continue.
//
// The controller keeps one phase (flow/level_hud.h): instructions, playing, paused, story (the
// story panel over play), completing, failing and result. A button pressed in a phase that
// has no use for it is ignored, and the HUD is applied from phase x body in one place. The
// pause asks the time-scale owner (platform/time_scale.h) under the reason "pause".

#include "flow/level_hud.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/image.h"
#include "platform/rigidbody.h"
#include "platform/text.h"
#include "vehicles/transformation.h"

#include <string>
#include <vector>

namespace gs {

class CharacterHealth;

struct vGameController : Behaviour {
    std::vector<Ref<GameObject>> GamePlayers;
    Ref<GameObject> Current_Player;
    Ref<Animator> Player_animator;
    std::vector<Ref<GameObject>> Levels;
    Ref<GameObject> MFailed_canvas;
    Ref<GameObject> MComplete_canvas;
    Ref<GameObject> MPause_canvas;
    Ref<GameObject> TimeUp_image;
    Ref<Text> MComplete_Score;
    Ref<Text> MFailed_Score;
    std::vector<Ref<GameObject>> Player_Profile;
    Ref<GameObject> Gas, Brake, Steering;
    Ref<GameObject> Robot;
    Ref<GameObject> VehicleCanvas_car, VehicleCanvas_bus;
    Ref<GameObject> FireButton;
    Ref<GameObject> Instruction_Pannel;
    Ref<GameObject> Mobile_Buttons;
    Ref<GameObject> TimerImage;
    Ref<GameObject> KillShill;
    Ref<Text> Score;
    Ref<Text> TimerText;
    Ref<Text> CompleteTimerText;
    int Killeft = 0;
    Ref<Text> EnemyLeft;
    Ref<Text> TotalEnemiesInLevel;
    Ref<GameObject> Pause_Btn, Sprint_Btn, Power1_Btn, MegicSpell_Btn;
    Ref<GameObject> RobotButton;
    Ref<GameObject> MCompleteImage;
    Ref<GameObject> MFailedImage;
    std::vector<Ref<GameObject>> CompleteParticle;
    Ref<AudioSource> Sound_Win, Sound_Fail, Sound_Bonus;
    Ref<GameObject> BG_sound;
    Ref<Image> Health_Bar_Front, Health_Bar_Back;
    Ref<GameObject> Mini_Map;
    Ref<Transformation> TransformationPation;
    bool LevelEnd_Condition = false;
    Ref<GameObject> CarFire, BusFire;
    Ref<GameObject> MapMap;
    float StartTime = 0;
    Ref<GameObject> Story_Canvas;
    std::vector<Ref<GameObject>> cars, buses;
    Ref<GameObject> car, bus;
    Ref<Rigidbody> R_Car; // the car's rigid body, looked up at completion

    // Enemies killed and objectives reached in the current level.
    static int kill;
    // The level's kill target, copied every frame from level_setting::enemies_count.
    static int LevelEnemies;
    // The level is over (failed or completed): no further completion or failure.
    static bool Check_MFailed;
    // An objective trigger has fired.
    static bool Check_MComplete;
    // The completion sequence has started; the result panel reveals the stars.
    static bool MissionComplete;
    // Stars of the completion just made.
    static int starsNumber;
    // The race clock runs.
    static bool Time_Runnig;
    // The player has continued past a story panel (both flags are set together).
    static bool Active_Enemies;
    static bool ContinueAfterStory;

    // Level start. It runs before the first frame's passes, once every object of the scene is
    // awake, so the tagged objects it looks up are there.
    void Start();
    void Update();
    void LateUpdate();

    // Buttons of the HUD and the panels.
    void Continue();
    void story_continue();
    void pause();
    void resume();
    void Restart();
    void Next_Level();
    void home();
    void Rate_now();
    void exit();

    // The completion test, made once per frame with the level's kill target.
    void level_Complete(int enemies);
    Routine MC();
    Routine dead();
    void mission_complete();
    // The race timer's text for `seconds`; while the clock runs it also adds the frame's time
    // to StartTime.
    std::string convertToHHMMSS(float seconds);
    static std::string doubleDigitFormat(unsigned value);

    // The phase the level is in; Story while the story panel is up over the instructions or
    // play.
    hud::Phase phase() const;

    static void describe(Describe<vGameController>& d);

private:
    int robotIndex() const;
    int currentLevel(int defaultLevel) const;
    bool timedLevel() const;
    GameObject* levelObject(int defaultLevel) const;
    bool levelHasStory() const;
    CharacterHealth* robotHealth() const;
    float healthOf(const Ref<GameObject>& body) const;

    void activateChosenRobotAndLevel();
    void showMagicSpellInItsLevels();
    void applyHud();
    void setPart(hud::Part part, bool on);
    void beginEnd(hud::Phase phase, bool completion);
    void endStep(int step);
    GameObject* body(int number) const;
    void showHealthBar();
    void failIfAVehicleIsWrecked();
    void bookBonus();
    void failIfRobotDead();
    void endPlayForCompletion();
    void awardStarsByHealth();
    void awardStarsByTime();
    void awardStars(int stars);
    void moveDeadBodyOutOfView();
    void showFailedPanel();
    void setHealthBarImages(bool enabled);
    void setLabel(const Ref<Text>& label, std::string text);
    void refreshScore();
    void addCoins(int coins);
    void playSound(const Ref<AudioSource>& sound);

    void ShowInterstitial();
    void RequestBigBannerAd();
    void HideBigBanner();

    static void checkContent(const vGameController& c, std::vector<ContentProblem>& out);
    static void checkAgreesWithTransformation(const vGameController& c,
                                              std::vector<ContentProblem>& out);

    // Instructions, Playing, Completing, Failing or Result; paused_ and the story panel lie
    // over it.
    hud::Phase base_ = hud::Phase::Instructions;
    bool paused_ = false;
    bool completion_ = false; // the end sequence under way is the completion
    int endStep_ = 0;
};

} // namespace gs
