// The robot selection screen's calls on other parts (ad manager, the robots' showcase), the
// scenes its play and back buttons load, its content check, and the motorbike material that
// follows the chosen robot.

#include "flow/bike_texture.h"
#include "flow/inapppurchase11.h"
#include "flow/late_calls.h"
#include "game/level_scene.h"
#include "platform/animator.h"
#include "platform/mesh_renderer.h"
#include "platform/name_check.h"
#include "platform/time.h"
#include "platform/world.h"
#include "runtime/content.h"
#include "story/animationsetting.h"
#include "support/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stands in for the ad manager's interstitial and rewarded video on "AdsManager".
struct AdsStandIn : Behaviour {
    void ShowInterstitial() { test::note(*this, "ShowInterstitial"); }
    void ShowRewardedAd() { test::note(*this, "ShowRewardedAd"); }
    static void describe(Describe<AdsStandIn>& d) {
        d.operations<&AdsStandIn::ShowInterstitial, &AdsStandIn::ShowRewardedAd>();
    }
};
GS_COMPONENT(AdsStandIn);

// A component with a bool field, for the check of late field names.
struct ShowcaseStandIn : Behaviour {
    bool animation_check = false;
    static void describe(Describe<ShowcaseStandIn>& d) {
        d.fields<&ShowcaseStandIn::animation_check>();
    }
};
GS_COMPONENT(ShowcaseStandIn);

struct Screen {
    test::LevelContent content;
    test::LevelApp t{content};
    test::Journal* journal = nullptr;

    Screen() {
        t.app->start("RobotSelection");
        journal = &t.world().ensureSystem<test::Journal>();
        t.world().createObject("AdsManager").addComponent<AdsStandIn>();
        // The content's showcases, cut down to one quick attack.
        for (int i = 1; i <= 4; ++i) {
            auto& showcase = on<animationsetting>(robotPath(i));
            showcase.special_attack_animation_name = {"Attack"};
            showcase.particle_delay = {0};
            showcase.special_attack_particle.resize(1);
            showcase.particle_location.resize(1);
            showcase.particle_sounds.resize(1);
        }
        t.frames(1);
    }
    static std::string robotPath(int robot) { return "Robots/Robot_" + std::to_string(robot); }
    inapppurchase11& screen() { return on<inapppurchase11>("InAppPurchase"); }
    animationsetting& showcase(int robot) { return on<animationsetting>(robotPath(robot)); }
    // Pages with `page` and tells which robots' showcases began their first attack within
    // the next 0.6 s of game time (before any intro ends), and whether the showcase effects
    // on screen were cleared.
    template <class Page>
    std::pair<std::vector<int>, bool> afterPaging(Page page) {
        int before[5] = {};
        for (int i = 1; i <= 4; ++i)
            before[i] = attacks(i);
        Ref<GameObject> effect = &t.world().createObject("Effect");
        effect->setTag("Explode");
        page();
        t.frames(52); // 0.6 s at the screen's time scale of 0.7
        std::vector<int> started;
        for (int i = 1; i <= 4; ++i)
            if (attacks(i) > before[i]) started.push_back(i);
        return {started, !effect};
    }
    int attacks(int robot) { return on<Animator>(robotPath(robot)).playCount("Attack"); }
    template <class C>
    C& on(const std::string& path) {
        C* c = t.object(path).getComponent<C>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
};

TEST(RobotSelection, PagingRestartsTheShowcaseAndAlwaysClearsItsEffects) {
    using Seen = std::pair<std::vector<int>, bool>;
    Screen s;
    auto next = [&] { s.screen().NextItem(); };
    auto previous = [&] { s.screen().PreviousItem(); };
    // At the first robot nothing moves; the effects are still cleared.
    EXPECT_EQ(s.afterPaging(previous), (Seen{{}, true}));
    // Robot 2's showcase has not started on its own yet.
    EXPECT_EQ(s.afterPaging(next), (Seen{{}, true}));
    s.showcase(2).animation_check = true;
    // Paging back always starts robot 1's showcase.
    EXPECT_EQ(s.afterPaging(previous), (Seen{{1}, true}));
    EXPECT_TRUE(s.showcase(1).animation_check);
    // Robot 2's showcase had started: again.
    EXPECT_EQ(s.afterPaging(next), (Seen{{2}, true}));

    s.screen().NextItem();
    s.screen().NextItem();
    // At the last robot.
    EXPECT_EQ(s.afterPaging(next), (Seen{{}, true}));
}

TEST(RobotSelection, PanelButtonsCallTheAdManager) {
    Screen s;
    GameObject& panel = s.t.object("Canvas/Buy_canvas");
    panel.setActive(true);
    s.screen().WatchVideo();
    EXPECT_FALSE(panel.activeSelf());
    panel.setActive(true);
    s.screen().HideBuy();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_THAT(s.journal->take(),
                ElementsAre("AdsManager.ShowRewardedAd", "AdsManager.ShowInterstitial"));
}

TEST(RobotSelection, PlayLoadsTheLevelSelectAtFullSpeed) {
    Screen s;
    EXPECT_FLOAT_EQ(s.t.world().time().timeScale(), 0.7f);
    s.screen().Play();
    s.t.frames(1);
    EXPECT_EQ(s.t.world().sceneName(), "LevelManager");
    EXPECT_FLOAT_EQ(s.t.world().time().timeScale(), 1);
    EXPECT_EQ(s.t.prefs().getInt("CurrentItemInPlay", -1), 0);
    EXPECT_THAT(s.journal->take(), ElementsAre("AdsManager.ShowInterstitial"));
}

// The slower time lasts into the main menu's loading screen.
TEST(RobotSelection, BackLoadsTheMenuLoadingScreenAndKeepsTheSlowTime) {
    Screen s;
    s.screen().back();
    s.t.frames(1);
    EXPECT_EQ(s.t.world().sceneName(), "Loadingmm");
    EXPECT_FLOAT_EQ(s.t.world().time().timeScale(), 0.7f);
    EXPECT_THAT(s.journal->take(), ElementsAre("AdsManager.ShowInterstitial"));
}

TEST(RobotSelection, ContentCheckNamesListsThatDoNotMatchTheRobots) {
    test::LevelContent content;
    std::filesystem::path file = content.dir() / "scenes" / "RobotSelection.json";
    auto scene = nlohmann::json::parse(test::readFile(file));
    for (auto& o : scene["objects"]) {
        if (o.value("name", "") == "InAppPurchase") {
            auto& f = o["components"][0]["fields"];
            f["Prices"] = nlohmann::json::array({0, 1500});
            f["Car"].erase(3);
            f["items"][3] = "Robots/Robot_1";
        }
        if (o.value("name", "") == "Robots")
            o["children"][1]["components"].erase(0); // robot 2's animator
    }
    test::writeFile(file, scene.dump());
    test::LevelApp t(content);
    try {
        t.app->start("RobotSelection");
        FAIL() << "the broken scene loaded";
    } catch (const ContentError& e) {
        std::string message = e.what();
        for (const char* expected : {
                 "InAppPurchase: inapppurchase11.Prices: holds 2 entries; items holds 4",
                 "InAppPurchase: inapppurchase11.Car: holds 3 entries; items holds 4",
                 "inapppurchase11.items: entry 1 (",
                 "Robots/Robot_2) carries no Animator",
                 "inapppurchase11.items: entry 3 (",
                 "Robots/Robot_1) has the name of an earlier robot",
             })
            EXPECT_THAT(message, HasSubstr(expected));
    }
}

// A showcase field named late must be a bool field of the type that provides it.
TEST(RobotSelection, LateFieldNamesAreCheckedAgainstTheType) {
    const late::Name names[] = {late::fieldOf("Tester", "ShowcaseStandIn", "animation_check"),
                                late::fieldOf("Tester", "ShowcaseStandIn", "animation_chek"),
                                late::fieldOf("Tester", "MeshRenderer", "shape")};
    NameCheckReport r;
    late::check(names, r);
    EXPECT_THAT(r.errors,
                ElementsAre(HasSubstr("component type ShowcaseStandIn has no field animation_chek"),
                            HasSubstr("Tester looks up MeshRenderer.shape: it is a string, not "
                                      "a flag")));
}

TEST(BikeTexture, TheMeshTakesTheChosenRobotsMaterial) {
    struct Case {
        int robot;
        const char* material;
    };
    for (const Case& c :
         {Case{-1, "plain"}, Case{0, "bike_red"}, Case{2, "bike_gold"}, Case{3, "plain"}}) {
        SCOPED_TRACE(c.robot);
        test::LevelContent content;
        test::LevelApp t(content);
        t.prefs().setInt("CurrentItemInPlay", c.robot);
        GameObject& holder = t.world().createObject("Bike");
        holder.setActive(false);
        GameObject& mesh = t.world().createObject("Body", &holder);
        MeshRenderer& renderer = mesh.addComponent<MeshRenderer>();
        renderer.material = "plain";
        auto& texture = holder.addComponent<BikeTexture>();
        texture.BikeMaterials = {"bike_red", "bike_blue", "bike_gold"};
        texture.BikeMesh = &mesh;
        holder.setActive(true);
        EXPECT_EQ(renderer.material, c.material);
    }
}

} // namespace
} // namespace gs
