// The ad fallback chain: interstitial, then the video network's default placement, then the
// reward-based video, then the maker's own promotion, each shown only when the steps before it
// had nothing ready.

#include "ads/demo_script.h"
#include "ads/interstitial_ads.h"
#include "ads/zarnik_ads.h"
#include "ads_app.h"
#include "platform/picture.h"
#include "promo/call_for_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

// The maker's own promotion on "Interstitial", with one converted game to show.
Zarnik_Ads& addPromotion(World& world) {
    using L = CallForData::parseJSON;
    // The three lists are static, so entries from an earlier test in the same process would still
    // be there; each call puts fresh lists in their place.
    L::InterStitialImage = promo::newSpriteList();
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 4;
    L::InterStitialImage->push_back(std::make_shared<Sprite>(Sprite::whole(texture, {})));
    // The lists run in parallel: index 0 of the pictures, links and names describes the same game,
    // so each must get its entry.
    L::link = promo::newTextList();
    L::link->push_back("https://store.example/game0");
    L::GameName = promo::newTextList();
    L::GameName->push_back("Game 0");
    // With this flag false the promotion shows nothing, even with full lists. It is static too and
    // is not set back afterwards.
    CallForData::InterstitialAdsCP = true;
    return world.createObject("Interstitial").addComponent<Zarnik_Ads>();
}

// One row of the readiness table: which steps have something to show, and what a single
// ShowInterstitial must then do.
struct ChainCase {
    bool interstitial, video, rewardBased;
    Calls shown; // the network calls of one ShowInterstitial
    bool promotion;
};

// The plain TESTs below share this name but not the fixture; they are reported as FallbackChain.*,
// the rows as EveryReadiness/FallbackChain.*.
class FallbackChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FallbackChain, ShowsTheFirstReadyStep) {
    const ChainCase& c = GetParam();
    AdSimulationSettings s;
    s.interstitialFill = c.interstitial;
    s.videoReady = c.video;
    s.rewardBasedVideoFill = c.rewardBased;
    test::AdsApp t(s);
    t.startLoaded();
    // Added for every row, so an untouched promotion shows that the chain stopped earlier, not
    // that there was nothing to present.
    Zarnik_Ads& promotion = addPromotion(t.world());

    t.on<InterstitialAds>("AdsManager").ShowInterstitial();
    // The expected lists hold no start-up requests, so the record has to be empty when the show is
    // asked for.
    EXPECT_EQ(t.ads->takeCalls(), c.shown);
    // GameLink is filled only when the promotion presents a game, which makes it the sign that the
    // chain reached its last step.
    EXPECT_EQ(promotion.GameLink, c.promotion ? "https://store.example/game0" : "");
}

// The replacement is created and loaded inside the same ShowInterstitial call: the tests compare
// this list with no frame run in between.
const Calls kInterstitialShown = {"interstitial.show unit/interstitial",
                                  "interstitial.create unit/interstitial",
                                  "interstitial.load unit/interstitial"};

// All eight combinations of the three flags. The first four rows differ only in later steps and
// must give identical calls, as a ready interstitial ends the chain whatever follows it.
INSTANTIATE_TEST_SUITE_P(
    EveryReadiness, FallbackChain,
    ::testing::Values(ChainCase{true, true, true, kInterstitialShown, false},
                      ChainCase{true, true, false, kInterstitialShown, false},
                      ChainCase{true, false, true, kInterstitialShown, false},
                      ChainCase{true, false, false, kInterstitialShown, false},
                      ChainCase{false, true, true, {"video.show"}, false},
                      ChainCase{false, true, false, {"video.show"}, false},
                      ChainCase{false, false, true, {"reward_based_video.show"}, false},
                      ChainCase{false, false, false, {}, true}),
    [](const auto& param) {
        // googletest wants a unique name of letters, digits and underscores for each row, so every
        // flag adds a word: {false, true, false} becomes NoInterstitialVideoNoRewardBased.
        const ChainCase& c = param.param;
        return std::string(c.interstitial ? "Interstitial" : "NoInterstitial") +
               (c.video ? "Video" : "NoVideo") + (c.rewardBased ? "RewardBased" : "NoRewardBased");
    });

TEST(FallbackChain, NothingReadyAndNoPromotionShowsAndLogsNothing) {
    AdSimulationSettings s;
    s.interstitialFill = s.videoReady = s.rewardBasedVideoFill = false;
    test::AdsApp t(s);
    t.startLoaded();
    t.on<InterstitialAds>("AdsManager").ShowInterstitial();
    // Gives a delayed event or log line a few frames to turn up before silence is checked.
    t.frames(3);
    EXPECT_THAT(t.ads->takeCalls(), IsEmpty());
    EXPECT_THAT(t.logged(), IsEmpty());
}

// A new interstitial is asked for right after each show; one that failed to load is not asked
// for again, so the chain starts at the video network from then on.
TEST(FallbackChain, InterstitialIsRequestedAfterAShowAndNeverAfterAFailedLoad) {
    test::AdsApp t;
    t.startLoaded();
    auto& ads = t.on<InterstitialAds>("AdsManager");
    ads.ShowInterstitial();
    EXPECT_EQ(t.ads->takeCalls(), kInterstitialShown);
    // No frame has run since the first show, so the load it started cannot have finished.
    ads.ShowInterstitial(); // the new one is still loading
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show"));

    // The interstitial requested by the first show still arrives, although the fill is switched
    // off before its frames run: the switch affects the request made by the next show, not the one
    // under way.
    t.ads->settings.interstitialFill = false;
    t.frames(120);
    ads.ShowInterstitial();
    EXPECT_EQ(t.ads->takeCalls(), kInterstitialShown);
    // Ample time for the failed load to be answered and for a retry, if there were one, to appear
    // among the calls below.
    t.frames(600);
    for (int i = 0; i < 3; ++i)
        ads.ShowInterstitial();
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show", "video.show", "video.show"));
}

TEST(FallbackChain, RewardBasedVideoShownAsFallbackCreditsNothing) {
    AdSimulationSettings s;
    s.interstitialFill = s.videoReady = false;
    // A fractional amount must reach the log unrounded, as "2.5 coins".
    s.rewardAmount = 2.5;
    test::AdsApp t(s);
    t.startLoaded();
    // A balance other than zero reveals both an added reward and a reset.
    t.prefs().setInt("Score", 40);
    t.on<InterstitialAds>("AdsManager").ShowInterstitial();
    t.frames(1);
    // The rewarded event does arrive, so the unchanged score below is down to its handler and not
    // to a missing event.
    EXPECT_THAT(t.logged(),
                ElementsAre("HandleRewardBasedVideoOpened event received",
                            "HandleRewardBasedVideoStarted event received",
                            "HandleRewardBasedVideoRewarded event received for 2.5 coins",
                            "HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(t.prefs().getInt("Score", 0), 40);
    // The closed video asks for the next one.
    EXPECT_THAT(t.ads->takeCalls(),
                ElementsAre("reward_based_video.show", "reward_based_video.load unit/rewarded"));
}

TEST(FallbackChain, AFailedRewardBasedLoadIsLoggedWithItsMessageAndNotRetried) {
    AdSimulationSettings s;
    s.rewardBasedVideoFill = false;
    s.loadFailure = "Network error";
    test::AdsApp t(s);
    // Started directly because the first load and its failure have to stay on record; after
    // startLoaded the other tests find the calls and the log empty.
    t.app->start("Boot");
    t.frames(200);
    EXPECT_TRUE(t.log->contains(
        "HandleRewardBasedVideoFailedToLoad event received with message: Network error"));
    // Counted over the whole run: the single entry is the first request, and 200 frames bring no
    // second.
    EXPECT_EQ(std::count(t.ads->calls.begin(), t.ads->calls.end(),
                         "reward_based_video.load unit/rewarded"),
              1);
}

TEST(FallbackChain, DemoButtonsEnterTheChainAtTheirSteps) {
    test::AdsApp t;
    t.startLoaded();
    t.world().loadScene("Level");
    t.frames(2);
    // Drops whatever the scene change requested, so that only the button presses are compared.
    t.ads->takeCalls();
    GameObject* demo = t.world().find("Demo");
    ASSERT_NE(demo, nullptr);
    auto& d = *demo->getComponent<DemoScript>();
    // Everything is ready, so each button shows the step it enters at and goes no further. The
    // calls come in the order of the presses, and only the interstitial asks for its replacement
    // at once.
    d.CallVideoAd();
    d.CallRewardedAd();
    d.CallInterstitialAd();
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show", "reward_based_video.show",
                                                "interstitial.show unit/interstitial",
                                                "interstitial.create unit/interstitial",
                                                "interstitial.load unit/interstitial"));
}

} // namespace
} // namespace gs
