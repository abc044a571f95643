// Story sequences, the mission statement and the dialogue typewriter.

#include "flow/level_state.h"
#include "flow/translation_algorithm.h"
#include "flow/vGameController.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/input.h"
#include "story/animate_text.h"
#include "story/misson_statements.h"
#include "story/story.h"
#include "support/test_app.h"
#include "vehicles/transformation.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A level's story pieces without the level controller: its continue is done as the
// controller's story_continue does it.
struct StoryStage {
    // Members initialise in declaration order, so t has to come first and w second: the make calls
    // below already create objects through w.
    test::TestApp t;
    World& w = t.world();
    GameObject& panel = make("StoryPanel");
    GameObject& mobile = make("MobileControl");
    GameObject& stick1 = make("Stick1", "JoyStick1");
    GameObject& stick2 = make("Stick2", "JoyStick2");
    Image& image1 = stick1.addComponent<Image>();
    Image& image2 = stick2.addComponent<Image>();
    GameObject& carFire = make("CarFire");
    GameObject& carInput = make("CarInput");
    GameObject& busFire = make("BusFire");
    // The object is called JetInput and goes into the Story's field of that name, but the tests
    // treat it as the bus's input, the partner of BusFire.
    GameObject& busInput = make("JetInput");
    Text& label = make("StoryText").addComponent<Text>();

    // The kill count, the continue flags and the body number are statics that outlive a stage.
    // levelStart therefore runs here, and tests set their own values only after construction.
    StoryStage() {
        levelStart();
        panel.setActive(false);
    }
    GameObject& make(const std::string& name, const char* tag = nullptr) {
        GameObject& o = w.createObject(name);
        if (tag) o.setTag(tag);
        return o;
    }
    // Adds a Story wired to the stage's panel, controls and label, due at startOn kills. The
    // fields are filled after addComponent, so a test must not run a frame before this returns.
    // All stories of a stage share one panel and one label; enemies is the wave that a continue
    // switches on and may be null.
    Story& story(int startOn, const std::string& text = "Hi", GameObject* enemies = nullptr) {
        GameObject& o = make("Story" + std::to_string(++stories_));
        auto& s = o.addComponent<Story>();
        s.story_canvas = &panel;
        s.mobile_control = &mobile;
        s.story_statement_text = &label;
        auto& tik = o.addComponent<AudioSource>();
        // Each story has its own source, but the clip name is the same, so ticks() counts the
        // letters of all of a stage's stories together.
        tik.clip = "tik";
        s.tik = &tik;
        s.missionStatements = text;
        s.story_start_on_enemies = startOn;
        s.new_enemies_on = enemies;
        s.CarFire = &carFire;
        s.CarInput = &carInput;
        s.BusFire = &busFire;
        s.JetInput = &busInput;
        return s;
    }
    // Only sets state: the tests step a frame afterwards, and the stories react to the continue in
    // that frame.
    void continueStory() {
        panel.setActive(false);
        vGameController::ContinueAfterStory = true;
        vGameController::Active_Enemies = true;
        // At a second continue the two flags may already be true, but the count still changes.
        ++Story::continues;
    }
    // True only with both stick images on; one disabled image is enough for false.
    bool sticksShown() const { return image1.enabled() && image2.enabled(); }
    int ticks() const { return AudioSystem::of(w).playCount("tik"); }
    // Steps of 0.01 s are much shorter than the pause between letters, so checks just before and
    // just after a moment can be told apart.
    void seconds(double s) { t.run(s, 0.01); }

private:
    int stories_ = 0;
};

TEST(Story, AtKillCountZeroTheControlsGoAtOnceAndThePanelOpensTwoSecondsLater) {
    StoryStage s;
    Story& story = s.story(0);
    // One frame is enough for the story to see zero kills, set check and hide the controls; the
    // panel's delay starts counting here.
    s.t.frames(1);
    EXPECT_TRUE(story.check);
    EXPECT_FALSE(s.mobile.activeSelf());
    EXPECT_FALSE(s.sticksShown());
    // The first frame plus 1.95 s stays just short of the two seconds, and the next 0.1 s passes
    // them. By then only the first letter of "Hi" has been typed.
    s.seconds(1.95);
    EXPECT_FALSE(s.panel.activeSelf());
    s.seconds(0.1);
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_EQ(s.label.text, "H");
}

TEST(Story, StartsOnceWhenTheKillCountReachesOrPassesItsNumber) {
    // The story waits for 2 kills: 1 is too few, 2 meets the number and 3 passes it, as when two
    // enemies fall between frames. The start therefore has to be an at-least test, not an
    // equality.
    struct Case {
        int kills;
        bool starts;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        StoryStage s;
        Story& story = s.story(2);
        // Set after the stage has called levelStart and before the first frame, in which the story
        // compares the count with its number.
        vGameController::kill = c.kills;
        s.t.frames(1);
        EXPECT_EQ(story.check, c.starts);
        s.t.frames(1);
        s.seconds(2.5);
        EXPECT_EQ(s.panel.activeSelf(), c.starts);
        s.continueStory();
        s.t.frames(1);
        // The case of 1 kill ends here: its story has not started yet, so one more kill would
        // rightly start it and the last check would not apply.
        if (!c.starts) continue;
        // The count moves on while still at or above the story's number. Three seconds is longer
        // than the two-second delay, so a second start would have opened the panel by the check.
        vGameController::kill = c.kills + 1;
        s.seconds(3);
        EXPECT_FALSE(s.panel.activeSelf()); // never a second time
    }
}

// Body 1 is the car and 2 the bus; on foot, body 0, neither vehicle's pair is touched. The mobile
// control and the joysticks are hidden whichever body is in play.
TEST(Story, HidesOnlyTheControlsOfTheBodyInPlay) {
    struct Case {
        int body;
        bool carOn, busOn;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        StoryStage s;
        // Has to be set before the first frame, since the story picks the controls to hide as it
        // starts.
        Transformation::vehicleNumber = c.body;
        s.story(0);
        s.t.frames(1);
        EXPECT_EQ(s.carFire.activeSelf(), c.carOn);
        EXPECT_EQ(s.carInput.activeSelf(), c.carOn);
        EXPECT_EQ(s.busFire.activeSelf(), c.busOn);
        EXPECT_EQ(s.busInput.activeSelf(), c.busOn);
        EXPECT_FALSE(s.mobile.activeSelf());
        EXPECT_FALSE(s.sticksShown());
    }
}

TEST(Story, AContinueWhileTypingStopsTheTickButNotTheLetters) {
    StoryStage s;
    s.story(0, "abcdef");
    s.t.frames(1);
    s.seconds(2.25); // panel open at 2 s, three letters by now
    // Kept from before the continue, so the last check shows that the remaining letters arrive
    // without a sound.
    int ticks = s.ticks();
    EXPECT_EQ(ticks, static_cast<int>(s.label.text.size()));
    // Makes sure the continue really falls in the middle of typing; with all six letters out there
    // would be nothing left to test.
    EXPECT_LT(s.label.text.size(), 6u);
    s.continueStory();
    // One second is ample for the letters still to come, about three at roughly a tenth of a
    // second each.
    s.seconds(1);
    EXPECT_EQ(s.label.text, "abcdef");
    EXPECT_EQ(s.ticks(), ticks);
    EXPECT_FALSE(s.panel.activeSelf());
}

// The kill count stays at 0, so the first story starts and the second, due at 5 kills, does not.
// One continue still switches on both waves and clears conditiion_checker in both.
TEST(Story, OneContinueReleasesEveryArmedStoryStartedOrNot) {
    StoryStage s;
    GameObject& wave1 = s.make("Wave1");
    GameObject& wave2 = s.make("Wave2");
    wave1.setActive(false);
    wave2.setActive(false);
    Story& first = s.story(0, "a", &wave1);
    Story& later = s.story(5, "b", &wave2);
    // Covers the two-second delay and the single letter, so the first story has finished typing
    // when the continue comes.
    s.seconds(2.5);
    s.continueStory();
    s.t.frames(1);
    EXPECT_TRUE(wave1.activeSelf());
    EXPECT_TRUE(wave2.activeSelf());
    EXPECT_FALSE(first.conditiion_checker);
    EXPECT_FALSE(later.conditiion_checker);
    // Being released is not the same as having started: check stays false, which leaves the story
    // free to start when its kill count is reached.
    EXPECT_FALSE(later.check);
    EXPECT_TRUE(s.mobile.activeSelf());
    EXPECT_TRUE(s.sticksShown());
}

// A story reached after an earlier continue takes the controls and gives them back at its
// own continue, not before.
TEST(Story, AStoryStartedAfterAReleaseGivesTheControlsBackAtItsOwnContinue) {
    StoryStage s;
    s.story(0, "a");
    Story& later = s.story(3, "b");
    s.seconds(2.5);
    // This continue also releases the later story, although it has not started. It must still be
    // able to start at 3 kills and take the controls again.
    s.continueStory();
    s.t.frames(1);
    vGameController::kill = 3;
    s.t.frames(1);
    EXPECT_TRUE(later.check);
    EXPECT_FALSE(s.mobile.activeSelf());
    s.seconds(2.5);
    EXPECT_TRUE(s.panel.activeSelf());
    // The test has not cleared ContinueAfterStory since the first continue. A story that looked
    // only at that flag could hand the controls back here, while its own panel is still open.
    EXPECT_FALSE(s.mobile.activeSelf());
    s.continueStory();
    s.t.frames(1);
    EXPECT_TRUE(s.mobile.activeSelf());
    EXPECT_TRUE(s.sticksShown());
}

TEST(Story, APanelDueAfterTheLevelEndedStaysShut) {
    StoryStage s;
    s.story(0);
    s.t.frames(1);
    // Set after the story has started but inside the two-second delay, so the pending opening
    // itself must notice that the level is over.
    vGameController::MissionComplete = true;
    s.seconds(2.5);
    EXPECT_FALSE(s.panel.activeSelf());
}

// A mission statement with three entries and a label on a child object. No field links the two:
// the component finds the Text itself, here on its child and in the keyed test on its own object.
// An empty level leaves CurrentLevel unstored.
struct Statement {
    test::TestApp t;
    Text* label = nullptr;
    MissonStatements* statement = nullptr;
    Statement(std::optional<int> level, std::string before = "") {
        // Stored before the component exists, so the level is there whenever the component reads
        // it.
        if (level) t.app->prefs().setInt("CurrentLevel", *level);
        GameObject& o = t.world().createObject("Mission");
        statement = &o.addComponent<MissonStatements>();
        statement->missionStatements = {"one", "two", "three"};
        label = &t.world().createObject("Label", &o).addComponent<Text>();
        // Text already in the label shows whether typing appends to it or replaces it.
        label->text = std::move(before);
    }
};

// Levels count from 1 and list entries from 0, so level 3 types the third entry. With no level
// stored it acts as level 1. Levels 4, 0 and -2 have no entry and leave the label at "> ".
TEST(MissonStatements, TypesTheEntryOfTheCurrentLevelAndNothingOutsideTheList) {
    struct Case {
        std::optional<int> level;
        std::string typed;
    } cases[] = {{3, "three"}, {std::nullopt, "one"}, {1, "one"}, {4, ""}, {0, ""}, {-2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.value_or(-100));
        Statement s(c.level, "> ");
        s.t.run(1);
        EXPECT_EQ(s.label->text, "> " + c.typed);
    }
}

TEST(MissonStatements, OneLetterAndTickPerPause) {
    Statement s(2);
    auto& tik = s.statement->gameObject().addComponent<AudioSource>();
    tik.clip = "tik";
    s.statement->tik = &tik;
    s.t.run(0.15, 0.01);
    // Two of the three letters are out after 0.15 s with one tick for each; the third needs a
    // further pause.
    EXPECT_EQ(s.label->text, "tw");
    EXPECT_EQ(AudioSystem::of(s.t.world()).playCount("tik"), 2);
    s.t.run(1, 0.01);
    EXPECT_EQ(s.label->text, "two");
}

// Keyed texts: a translation component whose tables hold "en" or "fr" texts at keys 1 ... 3
// (key 0 is a menu label); French is index 1, English index 0.
struct KeyedTexts {
    test::TestApp t;
    explicit KeyedTexts(std::optional<int> language, bool withTables = true) {
        // Stored before any component is created, so a component that reads the language on
        // creation finds it.
        if (language) t.app->prefs().setInt("localvalue", *language);
        // Without tables there is no Localization object in the world at all, which is a different
        // case from tables that are too short.
        if (!withTables) return;
        auto& tables = t.world().createObject("Localization").addComponent<TranslationAlgorithm>();
        tables.English_Lang = {"Play", "en1", "en2", "en3"};
        tables.French_Lang = {"Jouer", "fr1", "fr2", "fr3"};
    }
};

// The key is firstKey plus the level minus one. With firstKey 1, level 2 takes key 2, "fr2"; with
// firstKey 3 it takes key 4, past the last key 3, so nothing is typed. A negative firstKey turns
// keys off and the scene's list is used.
TEST(MissonStatements, WithAFirstKeyTypesTheLevelsTextInTheChosenLanguage) {
    struct Case {
        std::optional<int> language;
        int level, firstKey, levels;
        bool tables;
        std::string typed;
    } cases[] = {
        {1, 2, 1, 3, true, "fr2"},            // French, level 2 is key 2
        {std::nullopt, 1, 1, 3, true, "en1"}, // no choice stored: English
        {40, 3, 1, 3, true, "en3"},           // a stored index outside the tables: English
        {1, 3, 1, 2, true, ""},               // the game has two levels: level 3 has none
        {1, 2, 3, 5, true, ""},               // the tables end before level 2's key
        {1, 1, -1, 3, true, "one"},           // no key: the scene's list
        {1, 1, 1, 3, false, ""},              // keyed, but the scene has no tables
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.language.value_or(-1) << " level " << c.level << " key " << c.firstKey);
        KeyedTexts k(c.language, c.tables);
        k.t.app->prefs().setInt("CurrentLevel", c.level);
        GameObject& o = k.t.world().createObject("Mission");
        auto& statement = o.addComponent<MissonStatements>();
        // Filled in every case, so an empty label shows that a keyed statement without a text does
        // not fall back on the list.
        statement.missionStatements = {"one", "two", "three"};
        statement.firstKey = c.firstKey;
        statement.levels = c.levels;
        auto& label = o.addComponent<Text>();
        k.t.run(1);
        EXPECT_EQ(label.text, c.typed);
    }
}

// Unlike the mission statement, a story whose key is negative or past the tables falls back on its
// own text: keys 9 and -1 both type "Hi".
TEST(Story, WithATextKeyTypesThatTextInTheChosenLanguage) {
    struct Case {
        int language, key;
        std::string typed;
    } cases[] = {{1, 3, "fr3"}, {0, 2, "en2"}, {1, 9, "Hi"}, {1, -1, "Hi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " key " << c.key);
        StoryStage s;
        s.t.app->prefs().setInt("localvalue", c.language);
        auto& tables = s.w.createObject("Localization").addComponent<TranslationAlgorithm>();
        tables.English_Lang = {"Play", "en1", "en2", "en3"};
        tables.French_Lang = {"Jouer", "fr1", "fr2", "fr3"};
        Story& story = s.story(0, "Hi");
        story.textKey = c.key;
        // Two seconds of delay leave one second for typing three letters.
        s.seconds(3);
        EXPECT_EQ(s.label.text, c.typed);
    }
}

// The tables hold four strings, keys 0 to 3. Levels 1 to 4 from firstKey 1 need keys 1 to 4, one
// too many. A level count of 0 is reported only when firstKey is in use, and without tables no key
// is checked.
TEST(TextKeys, KeysBeyondTheTablesAreReportedWithTheTablesLength) {
    struct Case {
        const char* what;
        bool tables;
        int storyKey, firstKey, levels;
        std::string problem; // empty: none
    } cases[] = {
        {"last keys held", true, 3, 1, 3, ""},
        {"no keys", true, -1, -1, 0, ""},
        {"no tables to check against", false, 9, 9, 9, ""},
        {"story key one past the end", true, 4, 1, 3,
         "textKey: text key 4 is beyond the string tables (they hold keys 0 to 3)"},
        {"a level too many", true, -1, 1, 4,
         "firstKey: text keys 1 to 4 (levels 1 to 4) reach beyond the string tables (they hold "
         "keys 0 to 3)"},
        {"no levels", true, -1, 1, 0, "levels: is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyedTexts k(0, c.tables);
        GameObject& o = k.t.world().createObject("Texts");
        auto& story = o.addComponent<Story>();
        story.textKey = c.storyKey;
        auto& statement = o.addComponent<MissonStatements>();
        statement.firstKey = c.firstKey;
        statement.levels = c.levels;
        std::vector<ContentProblem> problems;
        // Both checks append to the same list, so the limit of one problem below also catches a
        // complaint from the component that is in order.
        Story::checkKey(story, problems);
        MissonStatements::checkKeys(statement, problems);
        std::string found;
        for (const ContentProblem& p : problems)
            found += p.field + ": " + p.what + "\n";
        if (c.problem.empty())
            EXPECT_EQ(found, "");
        else
            EXPECT_NE(found.find(c.problem), std::string::npos) << found;
        EXPECT_LE(problems.size(), 1u) << found;
    }
}

TEST(AnimateText, TypesALetterPerDelayFinishesThenEndsTheDialogue) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Dialogue");
    auto& label = o.addComponent<Text>();
    auto& writer = o.addComponent<AnimateText>();
    auto& event = o.addComponent<DialogueEvent>();
    event.lines = {"Hello there", "Bye"};
    // The two components point at each other: the event starts the typewriter, and the typewriter
    // knows its event through source.
    event.typewriter = &writer;
    writer.source = &event;
    t.frames(1);
    event.startDialogue();
    t.frames(10); // unscaled: the pause does not stop it
    EXPECT_GT(label.text.size(), 0u);
    EXPECT_LT(label.text.size(), 11u);
    // While a line is being typed, E completes it at once and stays on that line; the Jump press
    // afterwards moves to the next one.
    Input::of(t.world()).pressKey(Key::E);
    // The press has to last through a frame to be seen, and is released so that it cannot act on
    // later frames.
    t.frames(1);
    Input::of(t.world()).releaseKey(Key::E);
    EXPECT_EQ(label.text, "Hello there");
    EXPECT_FALSE(writer.begin);
    EXPECT_EQ(event.lineIndex(), 0);
    Input::of(t.world()).pressButton("Jump");
    t.frames(1);
    Input::of(t.world()).releaseButton("Jump");
    EXPECT_EQ(event.lineIndex(), 1);
    t.frames(60);
    // The second line replaces the first in the label instead of being added to it.
    EXPECT_EQ(label.text, "Bye");
}

TEST(AnimateText, AnEmptyLineTypesNothingAndStops) {
    test::TestApp t;
    GameObject& o = t.world().createObject("Dialogue");
    auto& label = o.addComponent<Text>();
    auto& writer = o.addComponent<AnimateText>();
    t.frames(1);
    // With no letter to type, begin must still go back to false, or the writer would count as busy
    // for good.
    writer.StartAnimate("");
    t.frames(20);
    EXPECT_EQ(label.text, "");
    EXPECT_FALSE(writer.begin);
}

} // namespace
} // namespace gs
