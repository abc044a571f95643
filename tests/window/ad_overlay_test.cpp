// The simulated ads in the window: banners at their sizes and places inside the safe area, a
// full-screen ad that counts down and closes from its control, and the maker's own promotion
// on screen when a level ends with no network ad ready.

#include "app/window/ad_overlay.h"
#include "flow/vGameController.h"
#include "platform/picture.h"
#include "promo/call_for_data.h"
#include "render/input_event.h"
#include "services/recording_url_opener.h"
#include "services/simulated_ads.h"
#include "window_support.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// A 1280 x 720 window shows a world screen of the same size.
UiMetrics metrics1280() {
    UiMetrics m;
    m.pixelWidth = m.width = 1280;
    m.pixelHeight = m.height = 720;
    return m;
}

TEST(AdOverlay, BannersSitAtTheirSizesAndPlacesInsideTheSafeArea) {
    struct Case {
        const char* what;
        AdSize size;
        AdPosition position;
        SafeInsets insets;
        Rect expected; // bottom-left origin
    } cases[] = {
        {"top banner", AdSize::Banner, AdPosition::Top, {}, {480, 670, 320, 50}},
        {"big banner", AdSize::MediumRectangle, AdPosition::BottomLeft, {}, {0, 0, 300, 250}},
        {"top banner below a notch",
         AdSize::Banner,
         AdPosition::Top,
         {0, 0, 40, 0},
         {480, 630, 320, 50}},
        {"top banner centred between uneven sides",
         AdSize::Banner,
         AdPosition::Top,
         {100, 0, 0, 0},
         {530, 670, 320, 50}},
        {"big banner clear of rounded corners",
         AdSize::MediumRectangle,
         AdPosition::BottomLeft,
         {30, 0, 0, 20},
         {30, 20, 300, 250}},
    };
    for (const Case& c : cases) {
        AdOverlay overlay(std::make_shared<AdSimulation>(), c.insets);
        EXPECT_EQ(overlay.bannerRect(c.size, c.position, metrics1280()), c.expected) << c.what;
    }
}

render::InputEvent pressAt(float x, float y) {
    render::InputEvent e;
    e.kind = render::InputKind::MouseDown;
    e.id = 1;
    e.x = x;
    e.y = y;
    return e;
}

// A rewarded placement shown in the window stays up for its countdown; the pointer reaches
// only the ad, and closing it before its end makes the show skipped.
TEST(AdOverlay, AFullScreenAdCountsDownTakesThePointerAndClosesFromItsControl) {
    auto sim = std::make_shared<AdSimulation>();
    AdOverlay overlay(sim);
    SimulatedVideoNetwork video(sim);
    std::vector<ShowResult> results;
    video.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    ASSERT_TRUE(sim->fullScreen);
    EXPECT_EQ(sim->fullScreen->title, "Rewarded video");
    EXPECT_DOUBLE_EQ(sim->fullScreen->secondsLeft, AdOverlay::kShowSeconds);
    sim->advanceFullScreen(2);
    video.poll(0);
    EXPECT_TRUE(results.empty());

    const UiMetrics m = metrics1280();
    EXPECT_TRUE(overlay.takes(pressAt(100, 600), m)) << "a press beside the control";
    EXPECT_TRUE(sim->fullScreen);
    const Rect close = overlay.closeRect(m);
    const float x = close.center().x, y = 720 - close.center().y; // window pixels, top-left
    EXPECT_TRUE(overlay.takes(pressAt(x, y), m));
    EXPECT_FALSE(sim->fullScreen);
    video.poll(0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(overlay.takes(pressAt(x, y), m)) << "with no ad up the world gets the pointer";

    // Left to its end, the show finishes.
    video.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    sim->advanceFullScreen(AdOverlay::kShowSeconds);
    video.poll(0);
    EXPECT_FALSE(sim->fullScreen);
    EXPECT_EQ(results.back(), ShowResult::Finished);
}

// The content's level, finished with neither network having an ad ready, ends its fallback
// chain at the maker's own promotion, drawn over the result screen.
TEST(AdOverlay, FinishingALevelWithNoNetworkAdReadyShowsTheMakersOwnPromotion) {
    constexpr int kW = 640, kH = 360;
    GS_OPEN_GAME_WINDOW(window, kW, kH);
    auto sim = std::make_shared<AdSimulation>();
    sim->settings.interstitialFill = sim->settings.rewardBasedVideoFill = false;
    sim->settings.videoReady = sim->settings.rewardedVideoReady = false;
    window->showAds(sim);

    ApplicationConfig config;
    config.contentDir = std::filesystem::path(GS_SOURCE_DIR) / "content";
    config.prefs = std::make_unique<MemoryPrefs>();
    config.log = std::make_shared<Logger>();
    config.pictures = std::make_unique<StbPictures>(*config.log);
    config.urls = std::make_unique<RecordingUrlOpener>(*config.log);
    config.bannerAds = std::make_unique<SimulatedBannerNetwork>(sim);
    config.videoAds = std::make_unique<SimulatedVideoNetwork>(sim);
    Application app(std::move(config));
    testing::Shown shown(*window, app);
    app.prefs().setInt("CurrentLevel", 2);
    app.start("Boot");
    window->frame(1.0 / 60);
    app.world().loadScene("Level");
    for (int i = 0; i < 3; ++i)
        window->frame(1.0 / 60);

    // One promoted game whose full-screen picture is plain red.
    using L = CallForData::parseJSON;
    auto red = std::make_shared<Texture>();
    red->width = red->height = 8;
    for (int i = 0; i < 64; ++i)
        red->pixels.insert(red->pixels.end(), {230, 0, 0, 255});
    L::InterStitialImage = promo::newSpriteList();
    L::InterStitialImage->push_back(std::make_shared<Sprite>(Sprite::whole(red, {})));
    L::link = promo::newTextList();
    L::link->push_back("https://store.example/other");
    L::GameName = promo::newTextList();
    L::GameName->push_back("Other game");
    CallForData::InterstitialAdsCP = true;

    GameObject* controller = app.world().find("GameController");
    ASSERT_NE(controller, nullptr);
    componentType<vGameController>()
        .operation("Continue")
        ->call(*controller->getComponent<vGameController>(), 0);
    vGameController::kill = vGameController::LevelEnemies;
    for (int i = 0; i < 60 * 6; ++i)
        window->frame(1.0 / 60);

    GameObject* panel = app.world().findByPath("Interstitial/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(sim->fullScreen) << "no network ad is on show";
    render::Image image;
    window->frame(1.0 / 60, &image);
    EXPECT_TRUE(testing::near(image.at(kW / 2, kH / 2), {230, 0, 0, 255}, 24))
        << "the promotion's picture fills the middle of the window";
}

} // namespace
} // namespace gs
