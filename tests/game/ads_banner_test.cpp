// The top banner and the medium-rectangle banner.

#include "ads/banner_ad.h"
#include "ads/big_banner_ad.h"
#include "ads_app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TopBanner, IsRequestedAtCreationUntilThePlayerHasGoneHome) {
    test::AdsApp t;
    t.app->start("Boot");
    // Checked as a superset, so other calls made while Boot starts do not fail the test.
    EXPECT_THAT(t.ads->takeCalls(), testing::IsSupersetOf({"banner_network.initialize app~1",
                                                           "banner.create unit/banner 320x50 top",
                                                           "banner.load unit/banner 320x50 top"}));
    // At 1/60 s a frame this is 2 s, time for the simulated load to finish.
    t.frames(120);
    EXPECT_EQ(t.ads->bannersOnScreen, 1);

    // What the level controller's home does before it loads the menu.
    BannerAd::showBanner = false;
    t.world().loadScene("Menu");
    t.frames(120);
    // The network is initialised again, but no banner.create or banner.load follows while
    // showBanner is false.
    EXPECT_THAT(t.ads->takeCalls(), ElementsAre("banner_network.initialize app~1"));
    EXPECT_EQ(t.ads->bannersOnScreen, 1) << "the banner already on screen stays";
}

TEST(TopBanner, ANewRequestDropsTheEarlierViewWithoutTakingItOffScreen) {
    test::AdsApp t;
    t.startLoaded();
    t.world().loadScene("Menu");
    t.frames(120);
    // Boot's and Menu's banners both count; DestroyBanner then reaches only the later one, so 1
    // remains.
    EXPECT_EQ(t.ads->bannersOnScreen, 2);
    BannerAd::DestroyBanner();
    EXPECT_EQ(t.ads->bannersOnScreen, 1);
}

TEST(BigBanner, HideBeforeAnyRequestDoesNothing) {
    test::AdsApp t;
    t.startLoaded("Level");
    auto& big = t.on<BigBannerAd>("BigBannerAd");
    // startLoaded has already emptied the journal, so a call found below could only come from this
    // hide.
    big.HideBigBanner();
    EXPECT_THAT(t.ads->takeCalls(), IsEmpty());
}

TEST(BigBanner, HideDestroysTheViewMadeLastOnce) {
    test::AdsApp t;
    t.startLoaded("Level");
    auto& big = t.on<BigBannerAd>("BigBannerAd");
    big.RequestBigBannerAd();
    big.RequestBigBannerAd();
    t.frames(120);
    // The second request leaves the first view up. Of the two hides only the first destroys a
    // view, taking the count from 2 to 1.
    EXPECT_EQ(t.ads->bannersOnScreen, 2);
    big.HideBigBanner();
    big.HideBigBanner();
    EXPECT_EQ(t.ads->bannersOnScreen, 1);
    // The count alone would not reveal a repeated destroy, so the journal is searched for exactly
    // one.
    EXPECT_EQ(std::count(t.ads->calls.begin(), t.ads->calls.end(),
                         "banner.destroy unit/medium 300x250 bottom-left"),
              1);
}

} // namespace
} // namespace gs
