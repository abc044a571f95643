// The maker's own full-screen promotion at the end of the ad fallback chain: which game each
// show presents, the slow-down behind the panel, and the ways out of it.

#include "ads/interstitial_ads.h"
#include "ads/zarnik_ads.h"
#include "ads_app.h"
#include "platform/image.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "promo/call_for_data.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The ads fixture's level scene, with nothing ready on either network and the promotion
// lists holding `games` converted games.
struct PromotionLevel {
    test::AdsApp t;

    explicit PromotionLevel(int games, bool converted = true) : t(nothingReady()) {
        t.startLoaded();
        t.world().loadScene("Level");
        t.frames(2);
        t.log->clear();
        using L = CallForData::parseJSON;
        L::InterStitialImage = promo::newSpriteList();
        L::link = promo::newTextList();
        L::GameName = promo::newTextList();
        for (int i = 0; i < games; ++i) {
            auto texture = std::make_shared<Texture>();
            texture->width = texture->height = 4 + i;
            L::InterStitialImage->push_back(
                std::make_shared<Sprite>(Sprite::whole(texture, SpritePivot{})));
            L::link->push_back("https://store.example/game" + std::to_string(i));
            L::GameName->push_back("Game " + std::to_string(i));
        }
        CallForData::InterstitialAdsCP = converted;
    }
    static AdSimulationSettings nothingReady() {
        AdSimulationSettings s;
        s.interstitialFill = s.videoReady = s.rewardBasedVideoFill = false;
        return s;
    }

    Zarnik_Ads& promotion() { return t.on<Zarnik_Ads>("Interstitial"); }
    bool shown(const char* path) {
        GameObject* o = t.world().findByPath(path);
        return o && o->activeInHierarchy();
    }
    bool panelOn() { return shown("Canvas/Promotion"); }
    bool crossOn() { return shown("Canvas/Promotion/Cross"); }
    float timeScale() { return t.world().time().timeScale(); }
    template <class T>
    T& on(const char* path) {
        GameObject* o = t.world().findByPath(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no component on ") + path);
        return *c;
    }
    std::string nameOnShow() { return on<Text>("Canvas/Promotion/Name").text; }
    const Sprite* pictureOnShow() {
        return on<Image>("Canvas/Promotion/Picture").sprite.picture.get();
    }
    const Sprite* picture(int game) {
        return (*CallForData::parseJSON::InterStitialImage)[std::size_t(game)].get();
    }
    void seconds(double s) { t.frames(int(s * 60 + 0.5)); }
};

TEST(MakersPromotion, IsTheLastStepOfTheChainWhenNoNetworkHasAnAdReady) {
    PromotionLevel l(2);
    l.t.on<InterstitialAds>("AdsManager").ShowInterstitial();
    EXPECT_TRUE(l.panelOn());
    EXPECT_EQ(l.nameOnShow(), "Game 0");
    EXPECT_EQ(l.pictureOnShow(), l.picture(0));
    EXPECT_EQ(l.promotion().GameLink, "https://store.example/game0");
}

struct Unavailable {
    const char* name;
    int games;
    bool converted;
};

class PromotionUnavailable : public ::testing::TestWithParam<Unavailable> {};

TEST_P(PromotionUnavailable, ShowsNothingAndKeepsTheGameRunning) {
    PromotionLevel l(GetParam().games, GetParam().converted);
    l.promotion().ShowInterstitial();
    l.seconds(3);
    EXPECT_FALSE(l.panelOn());
    EXPECT_FALSE(l.crossOn());
    EXPECT_EQ(l.timeScale(), 1);
    EXPECT_EQ(l.promotion().count, 0);
    EXPECT_THAT(l.t.logged(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PromotionUnavailable,
                         ::testing::Values(Unavailable{"PicturesNotAllConverted", 2, false},
                                           Unavailable{"NoOtherGame", 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// With two games four shows present 0, 1, 0, 1; the third, which wraps to the first game,
// leaves the game at full speed behind the panel.
TEST(MakersPromotion, StepsThroughTheGamesAndSkipsTheSlowDownOnTheWrap) {
    PromotionLevel l(2);
    const int expectedGame[] = {0, 1, 0, 1};
    const float expectedScale[] = {Zarnik_Ads::kShowTimeScale, Zarnik_Ads::kShowTimeScale, 1,
                                   Zarnik_Ads::kShowTimeScale};
    for (int show = 0; show < 4; ++show) {
        SCOPED_TRACE("show " + std::to_string(show));
        l.promotion().ShowInterstitial();
        const int game = expectedGame[show];
        EXPECT_TRUE(l.panelOn());
        EXPECT_FALSE(l.crossOn()); // the close button comes 2 s later
        EXPECT_EQ(l.nameOnShow(), "Game " + std::to_string(game));
        EXPECT_EQ(l.pictureOnShow(), l.picture(game));
        EXPECT_EQ(l.promotion().GameLink, "https://store.example/game" + std::to_string(game));
        l.seconds(1.9);
        EXPECT_EQ(l.timeScale(), 1);
        l.seconds(0.2);
        EXPECT_TRUE(l.crossOn());
        EXPECT_FLOAT_EQ(l.timeScale(), expectedScale[show]);
        l.promotion().Cross();
    }
    EXPECT_EQ(l.promotion().count, 2);
}

struct WayOut {
    const char* name;
    std::function<void(Zarnik_Ads&)> press;
    bool opensLink;
};

const WayOut kWaysOut[] = {{"Cross", [](Zarnik_Ads& z) { z.Cross(); }, false},
                           {"InstallNow", [](Zarnik_Ads& z) { z.InstallNow(); }, true}};

class PromotionWayOut : public ::testing::TestWithParam<WayOut> {};

// Left after the close button appeared: the panel and its button go and the game runs at
// full speed; installing opens exactly the store page of the game on show.
TEST_P(PromotionWayOut, HidesThePanelAndRestoresFullSpeed) {
    PromotionLevel l(3);
    l.promotion().ShowInterstitial();
    l.seconds(2.5);
    l.promotion().Cross();
    l.promotion().ShowInterstitial(); // game 1 on show
    l.seconds(2.5);
    ASSERT_FLOAT_EQ(l.timeScale(), Zarnik_Ads::kShowTimeScale);
    ASSERT_TRUE(l.crossOn());
    l.t.urls->clear();
    GetParam().press(l.promotion());
    EXPECT_FALSE(l.panelOn());
    EXPECT_FALSE(l.crossOn());
    EXPECT_EQ(l.timeScale(), 1);
    if (GetParam().opensLink)
        EXPECT_THAT(l.t.urls->opened(), ElementsAre("https://store.example/game1"));
    else
        EXPECT_THAT(l.t.urls->opened(), IsEmpty());
}

// Left before the 2 s are over, the show's delayed steps find their panel gone: the close
// button stays off and the game is not frozen behind a panel nobody can see.
TEST_P(PromotionWayOut, WithinTheFirstTwoSecondsLeavesTheGameRunning) {
    PromotionLevel l(2);
    l.promotion().ShowInterstitial();
    l.seconds(0.5);
    GetParam().press(l.promotion());
    l.seconds(3);
    EXPECT_FALSE(l.panelOn());
    EXPECT_FALSE(l.crossOn());
    EXPECT_EQ(l.timeScale(), 1);
    // The next show is slowed down and gets its close button as usual.
    l.promotion().ShowInterstitial();
    l.seconds(2.1);
    EXPECT_TRUE(l.crossOn());
    EXPECT_FLOAT_EQ(l.timeScale(), Zarnik_Ads::kShowTimeScale);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromotionWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& p) { return std::string(p.param.name); });

// A show asked for while one is on show replaces it; the routines of both act on the panel
// that is still up.
TEST(MakersPromotion, AShowOverAnotherReplacesTheGameOnShow) {
    PromotionLevel l(3);
    l.promotion().ShowInterstitial();
    l.seconds(1);
    l.promotion().ShowInterstitial();
    EXPECT_EQ(l.nameOnShow(), "Game 1");
    l.seconds(1.1);
    EXPECT_TRUE(l.crossOn());
    EXPECT_FLOAT_EQ(l.timeScale(), Zarnik_Ads::kShowTimeScale);
    l.promotion().InstallNow();
    EXPECT_EQ(l.timeScale(), 1);
    l.seconds(2);
    EXPECT_EQ(l.timeScale(), 1);
    EXPECT_THAT(l.t.urls->opened(), ElementsAre("https://store.example/game1"));
}

} // namespace
} // namespace gs
