// The level select's ad requests and its icons without a lock overlay.

#include "flow/level_manager.h"
#include "runtime/content.h"
#include "support/journal.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A small fixture folder instead of the game's content, so the number of icons is fixed by the
// tests.
const char* const kContent = GS_SOURCE_DIR "/tests/fixtures/levelselect";

// Stands in for the ad manager's interstitial: records each request in the world's journal.
struct FakeInterstitial : Behaviour {
    void ShowInterstitial() { test::note(*this, "ShowInterstitial"); }
    static void describe(Describe<FakeInterstitial>& d) {
        d.operations<&FakeInterstitial::ShowInterstitial>();
    }
};

struct Screen {
    test::TestApp t{kContent};
    test::Journal& journal = t.world().ensureSystem<test::Journal>();

    explicit Screen(bool withAds) {
        // Progress is stored before the start, because the screen reads it while it comes up.
        t.app->prefs().setInt("Level2", 1);
        t.app->prefs().setInt("Stars2", 3);
        t.app->start("LevelManager");
        t.frames(1);
        if (withAds) t.world().createObject("AdsManager").addComponent<FakeInterstitial>();
    }
    void press(const char* operation) {
        // Looked up on each press, since Reset loads the scene again and the earlier component is
        // gone after that.
        LevelManager& c = *t.world().findByPath("LevelManager")->getComponent<LevelManager>();
        componentType<LevelManager>().operation(operation)->call(c, 0);
        // The frame carries out a requested scene load, so callers can check the scene name
        // straight away.
        t.frames(1);
    }
};

TEST(LevelSelect, ResetAndBackAskForAnInterstitialWhenTheAdManagerIsThere) {
    struct Case {
        const char* operation;
        const char* scene;
    } cases[] = {{"Reset", "LevelManager"}, {"Back", "LoadingInapp"}};
    for (const Case& k : cases) {
        for (bool withAds : {true, false}) {
            SCOPED_TRACE(std::string(k.operation) + (withAds ? " with ads" : " without ads"));
            Screen s(withAds);
            s.journal.take();
            s.press(k.operation);
            // Without the ad object the list must be empty, and the scene check below shows that
            // the operation still did its work.
            EXPECT_EQ(s.journal.take(),
                      withAds ? std::vector<std::string>{"AdsManager.ShowInterstitial"}
                              : std::vector<std::string>{});
            EXPECT_EQ(s.t.world().sceneName(), k.scene);
        }
    }
}

TEST(LevelSelect, ResetClearsEveryLevelOfTheScreenAndNoOther) {
    Screen s(false);
    // The fixture has five icons, so level 6 is the first key that Reset must leave alone.
    s.t.app->prefs().setInt("Level6", 1);
    s.press("Reset");
    for (int level = 1; level <= 5; ++level) {
        // The default of -1 tells a stored 0 from a missing key: Reset has to write zeros, not
        // remove the entries.
        EXPECT_EQ(s.t.app->prefs().getInt("Level" + std::to_string(level), -1), 0) << level;
        EXPECT_EQ(s.t.app->prefs().getInt("Stars" + std::to_string(level), -1), 0) << level;
    }
    EXPECT_EQ(s.t.app->prefs().getInt("Level6", -1), 1) << "keys beyond the icon count are left";
}

// A level select built in code whose icons have no lock overlay at child index 1.
struct Lockless {
    test::TestApp t;
    GameObject& holder = t.world().createObject("Screen");
    LevelManager* c = nullptr;

    Lockless() {
        // Kept inactive while it is being built, so the level select does not start with
        // half-filled lists. A test switches the holder on once its prefs are set.
        holder.setActive(false);
        GameObject& icons = t.world().createObject("Icons", &holder);
        c = &t.world().createObject("LevelManager", &holder).addComponent<LevelManager>();
        c->SceneToNavigate = "Loading";
        for (int n = 1; n <= 3; ++n) {
            GameObject& icon = t.world().createObject("Level" + std::to_string(n), &icons);
            // Level1 gets only a child at index 0, Level2 gets none, and Level3 has its lock at
            // index 1. That covers both ways of lacking a lock, with one proper icon beside them.
            if (n != 2) t.world().createObject("Number", &icon);
            if (n == 3) t.world().createObject("Lock", &icon);
            c->MadIcons.push_back(&icon);
        }
        GameObject& star = t.world().createObject("Star", &holder);
        // One star object serves in all places, since the lists only need an entry per icon and a
        // test can then look at a single object.
        c->Stars1 = {&star, &star, &star};
        c->Stars2 = c->Stars3 = c->Stars1;
    }
    std::string problems() const {
        std::vector<ContentProblem> out;
        // Calls the check directly, without loading a scene, so the problems can be read while the
        // holder is still inactive.
        LevelManager::checkContent(*c, out);
        std::string text;
        for (const ContentProblem& p : out)
            text += p.field + ": " + p.what + "\n";
        return text;
    }
};

TEST(LevelSelect, IconsWithoutALockAreReportedAndOpen) {
    Lockless s;
    EXPECT_EQ(s.problems(),
              "MadIcons: entry 0 (Screen/Icons/Level1) has no lock overlay as its child at index "
              "1; the level would always be open\n"
              "MadIcons: entry 1 (Screen/Icons/Level2) has no lock overlay as its child at index "
              "1; the level would always be open\n");

    // Level 1 is done, so level 2 comes next and level 3 stays locked. This must be stored before
    // the holder is activated.
    s.t.app->prefs().setInt("Level1", 1);
    s.holder.setActive(true);
    EXPECT_EQ(s.c->NextLevel, 2);
    EXPECT_TRUE(s.t.world().findByPath("Screen/Icons/Level3/Lock")->activeSelf());
    // With no lock in the way the click is accepted and stores the level. The click on 3 must
    // leave that value as it is.
    s.c->MadClick(2);
    EXPECT_EQ(s.t.app->prefs().getInt("CurrentLevel", 0), 2);
    s.c->MadClick(3);
    EXPECT_EQ(s.t.app->prefs().getInt("CurrentLevel", 0), 2) << "level 3 still shows its lock";
}

TEST(LevelSelect, ShortStarListsAreReportedAndShowNothingBeyondTheirEnd) {
    Lockless s;
    // Stars2 now ends before level 3 and Stars3 is empty, while Stars1 stays complete.
    s.c->Stars2.pop_back();
    s.c->Stars3.clear();
    EXPECT_NE(s.problems().find("Stars2: holds 2 stars for 3 icons; the levels without one show "
                                "no star\nStars3: holds 0 stars for 3 icons"),
              std::string::npos)
        << s.problems();
    // Three stars for level 3 ask for an entry in each list, two of which do not exist. Activation
    // must get past those gaps and still show the star from Stars1.
    s.t.app->prefs().setInt("Stars3", 3);
    s.holder.setActive(true);
    EXPECT_TRUE(s.t.world().findByPath("Screen/Star")->activeSelf());
}

TEST(LevelSelect, SceneLoadNamesTheIconWithoutALock) {
    test::TestApp t{kContent};
    try {
        t.app->start("NoLock");
        FAIL() << "the scene loaded";
    } catch (const ContentError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("Icons/Level2"), std::string::npos) << text;
        // The closing bracket ends the path, so a longer name beginning with Level1 would not
        // match by accident.
        EXPECT_EQ(text.find("Icons/Level1)"), std::string::npos) << text;
        EXPECT_NE(text.find("no lock overlay"), std::string::npos) << text;
    }
}

} // namespace
} // namespace gs
