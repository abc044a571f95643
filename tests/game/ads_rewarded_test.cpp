// The rewarded video that credits the player, and the reward-based video's events after the
// first scene is loaded again.

#include "ads/rewarded_video.h"
#include "ads/video_ad_manager.h"
#include "ads_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One outcome of a rewarded show, with the balance and the single log line it must leave behind.
struct OutcomeCase {
    AdShowOutcome outcome;
    int credited; // what the never-written key holds afterwards; -1: still absent
    const char* logged;
    LogLevel level;
};

class RewardedVideoCredit : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RewardedVideoCredit, OnlyAFinishedShowCreditsAndOnce) {
    const OutcomeCase& c = GetParam();
    AdSimulationSettings s;
    s.videoOutcome = c.outcome;
    test::AdsApp t(s);
    t.startLoaded();
    t.on<videoAdManager>("AdsManager").ShowRewardedAd();
    // The simulated network answers in a later frame, not inside the show call.
    t.frames(3);
    // The default of -1 tells a key that was never written from one written as 0, so a skipped or
    // failed show must not touch the key at all.
    EXPECT_EQ(t.prefs().getInt("Score", -1), c.credited);
    // Stops the test here if the log is empty, since the next lines read its first entry; the size
    // also rules out a second answer.
    ASSERT_EQ(t.log->lines().size(), 1u);
    EXPECT_EQ(t.log->lines()[0].text, c.logged);
    EXPECT_EQ(t.log->lines()[0].level, c.level);
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show rewardedVideo"));
}

// Only Finished pays, 500 on top of an absent balance. Skipped counts as a normal event in the
// log, while Failed is the one logged as an error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideoCredit,
    ::testing::Values(
        OutcomeCase{AdShowOutcome::Finished, 500, "The ad was successfully shown.", LogLevel::Info},
        OutcomeCase{AdShowOutcome::Skipped, -1, "The ad was skipped before reaching the end.",
                    LogLevel::Info},
        OutcomeCase{AdShowOutcome::Failed, -1, "The ad failed to be shown.", LogLevel::Error}),
    [](const auto& param) {
        return std::string(param.param.outcome == AdShowOutcome::Finished  ? "Finished"
                           : param.param.outcome == AdShowOutcome::Skipped ? "Skipped"
                                                                           : "Failed");
    });

TEST(RewardedVideoCredit, EachFinishedShowAddsToTheBalance) {
    test::AdsApp t;
    t.startLoaded();
    t.prefs().setInt("Score", 120);
    auto& video = t.on<videoAdManager>("AdsManager");
    video.ShowRewardedAd();
    // Both shows are pending before a frame runs, so each credit has to read the balance when its
    // answer arrives: 120 + 500 + 500 = 1120. A balance remembered at show time would end at 620.
    video.ShowRewardedAd();
    t.frames(2);
    EXPECT_EQ(t.prefs().getInt("Score", 0), 1120);
}

TEST(RewardedVideoCredit, NotReadyShowsNothingCreditsNothingAndDoesNotFallBack) {
    AdSimulationSettings s;
    // Only the rewarded placement is unready; the default one stays ready, so an empty call list
    // proves that no fallback was tried.
    s.rewardedVideoReady = false;
    test::AdsApp t(s);
    t.startLoaded();
    t.on<videoAdManager>("AdsManager").ShowRewardedAd();
    t.frames(3);
    EXPECT_THAT(t.ads->takeCalls(), IsEmpty());
    EXPECT_EQ(t.prefs().getInt("Score", -1), -1);
    EXPECT_THAT(t.logged(), IsEmpty());
}

// A network that answers a show twice.
class TwiceAnsweringVideo final : public VideoNetwork {
public:
    void initialize(std::string_view, bool) override {}
    bool isReady() const override { return true; }
    bool isReady(std::string_view) const override { return true; }
    void show() override {}
    // Answers inside the call itself, before show returns, so the caller must cope with an
    // immediate answer as well as a repeated one.
    void show(std::string_view, std::function<void(ShowResult)> done) override {
        done(ShowResult::Finished);
        done(ShowResult::Finished);
    }
    // Nothing is ever left pending, so there is nothing to deliver here.
    void poll(double) override {}
};

TEST(RewardedVideoCredit, AShowAnsweredTwiceCreditsOnce) {
    test::AdsApp t({}, std::make_unique<TwiceAnsweringVideo>());
    t.startLoaded();
    t.on<videoAdManager>("AdsManager").ShowRewardedAd();
    // No frames are needed because both answers came during the show. Paying for each would give
    // 1000, and the single log line shows that the second answer is dropped entirely.
    EXPECT_EQ(t.prefs().getInt("Score", 0), 500);
    EXPECT_THAT(t.logged(), ElementsAre("The ad was successfully shown."));
}

TEST(RewardedVideoWithoutReward, LogsTheOutcomeCreditsNothingAndFallsBackWhenNotReady) {
    test::AdsApp t;
    t.startLoaded();
    auto& video = t.on<videoAdManager>("AdsManager");
    video.ShowRewardedAd_withoutReward();
    t.frames(2);
    EXPECT_EQ(t.prefs().getInt("Score", -1), -1);
    EXPECT_THAT(t.logged(), ElementsAre("The ad was successfully shown."));
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show rewardedVideo"));

    // Readiness is looked up at each show, so a change made while the app runs takes effect on the
    // next one.
    t.ads->settings.rewardedVideoReady = false;
    video.ShowRewardedAd_withoutReward();
    // The entry has no placement name: the fallback uses the network's default placement.
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("video.show"));
    // The two checks report different placements, so one can be true while the other is false.
    EXPECT_TRUE(video.CheckVideo());
    EXPECT_FALSE(video.CheckRewardedVideo());
}

// Loading the first scene again brings a second ad manager, which destroys itself; the one that
// stays handles each event of the shared video once and asks for one new video when it closes.
TEST(RewardBasedVideoEvents, AreHandledOnceAfterTheFirstSceneIsLoadedAgain) {
    AdSimulationSettings s;
    // Leaves the reward-based video as the only network step with something to show.
    s.interstitialFill = s.videoReady = false;
    test::AdsApp t(s);
    t.startLoaded();
    t.world().loadScene(0);
    // Long enough for the extra manager to be gone and for the video requested at start to be
    // loaded, so the show below has one ready.
    t.frames(200);
    ASSERT_EQ(t.world().findAllWithTag("ads").size(), 1u);
    // Both records are emptied so that everything compared below stems from the one show.
    t.ads->takeCalls();
    t.log->clear();

    t.on<RewardedVideo>("AdsManager").ShowRewardedVideo();
    t.frames(2);
    // A handler left behind by the removed manager would make each of these lines appear twice.
    EXPECT_THAT(t.logged(),
                ElementsAre("HandleRewardBasedVideoOpened event received",
                            "HandleRewardBasedVideoStarted event received",
                            "HandleRewardBasedVideoRewarded event received for 10 coins",
                            "HandleRewardBasedVideoClosed event received"));
    EXPECT_THAT(t.ads->takeCalls(),
                ElementsAre("reward_based_video.show", "reward_based_video.load unit/rewarded"));
    // Lets the video requested on closing finish loading. The log still holds the four lines
    // above, so only the loaded event is counted; two would mean two requests had been answered.
    t.frames(120);
    const auto lines = t.logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardBasedVideoLoaded event received"),
              1);
}

} // namespace
} // namespace gs
