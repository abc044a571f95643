#pragma once
// One story sequence of a level. When the kill count reaches `story_start_on_enemies` (0: at
// the level's start) the story takes the controls away (the shared control layer, the sticks,
// and the fire button and driving controls of the car or bus in play), opens its panel 2 s
// later and types its text into it, a tick per letter until the story is continued.
//
// The panel's continue is the level controller's story_continue, which raises the level-wide
// `ContinueAfterStory` and `Active_Enemies` and counts the continue in `continues`. Every
// story still armed (`conditiion_checker`) is then released: it gives the controls back and
// switches on the enemies it holds back. As `Active_Enemies` stays raised for the rest of the
// level, one continue releases every armed story, started or not. A story that starts after
// it was released arms itself again and is released by the next continue, so its own panel
// gives the controls back.
//
// With `textKey` set (0 or more) the story's text is that text key of the string tables in the
// chosen language, taken when the story starts (see story/localized_text.h); otherwise
// it is the `missionStatements` the scene gives.
//
// A story whose opening comes after the level is over (failed or completing) leaves its panel
// shut: over the result panel it could never be continued.

#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/text.h"

#include <string>

namespace gs {

struct Story : Behaviour {
    Ref<GameObject> story_canvas;
    Ref<GameObject> mobile_control;
    Ref<Text> story_statement_text;
    Ref<AudioSource> tik;
    std::string missionStatements;
    int story_start_on_enemies = 0;
    Ref<GameObject> new_enemies_on;
    Ref<GameObject> CarFire;
    Ref<GameObject> BusFire;
    bool conditiion_checker = true;
    Ref<GameObject> CarInput;
    Ref<GameObject> JetInput;
    bool check = false;
    float letterPause = 0.1f;
    // Kept for the scenes that set them; nothing uses them.
    Ref<GameObject> BikeFire;
    Ref<GameObject> JetFire;
    Ref<GameObject> BikeInput;
    int textKey = -1;

    // Story continues of the level so far.
    static int continues;

    void Awake();
    void Update();
    Routine story_things();
    Routine TypeText();

    static void describe(Describe<Story>& d) {
        using C = Story;
        d.fields<&C::story_canvas, &C::mobile_control, &C::story_statement_text, &C::tik,
                 &C::missionStatements, &C::story_start_on_enemies, &C::new_enemies_on, &C::CarFire,
                 &C::BusFire, &C::conditiion_checker, &C::CarInput, &C::JetInput, &C::check,
                 &C::letterPause, &C::BikeFire, &C::JetFire, &C::BikeInput, &C::textKey>()
            .check(&C::checkKey);
    }
    // With a text key: the scene's string tables hold it.
    static void checkKey(const Story& s, std::vector<ContentProblem>& out);

private:
    void start();
    void release();
    // The continues counted when the story re-armed itself; a release needs a later one.
    int releaseAfter_ = -1;
};

} // namespace gs
