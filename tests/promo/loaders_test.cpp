// The two further loaders of the promotion document: CrossPromoDataCall, which works its own
// lists one after the other, and CallForSliderImages, which fills the banner slider alone.
// Both keep to their own lists and flags, and each bad answer ends them with one logged error
// and their panels hidden.

#include "bad_answers.h"
#include "platform/image.h"
#include "promo/call_for_data.h"
#include "promo/call_for_slider_images.h"
#include "promo/cross_promo_data_call.h"
#include "promo_support.h"
#include "services/net/raw_tcp_server.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using namespace std::chrono_literals;
using Own = CrossPromoDataCall::parseJSON;
using Slider = CallForSliderImages::parseJSON;

bool bothDone() {
    return CrossPromoDataCall::InterstitialAdsCP && Slider::BackImages && Slider::BackImageLink &&
           Slider::BackImages->size() == Slider::BackImageLink->size() &&
           CallForSliderImages::Fetched;
}

int logged(const test::PromoApp& t, std::string_view text) {
    return static_cast<int>(std::count_if(t.log->lines().begin(), t.log->lines().end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

// With four other games both loaders fill aligned lists of their own, with sprites pivoted at
// the bottom-left corner, and switch their panels on; the shared lists stay unparsed, so the
// strips they enable build no buttons.
TEST(PromotionLoaders, FillTheirOwnListsSwitchTheirPanelsOnAndLeaveTheSharedListsAlone) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Loaders");
    ASSERT_TRUE(t.runUntil(bothDone));
    t.frames(10);

    EXPECT_TRUE(CrossPromoDataCall::Fetched);
    ASSERT_EQ(promo::lengthOf(Own::link), 4u);
    for (const auto* list :
         {&Own::icon, &Own::BackImageLink, &Own::InterStitialLink, &Own::GameName})
        EXPECT_EQ(promo::lengthOf(*list), 4u);
    for (const auto* list : {&Own::IconImages, &Own::BackImages, &Own::InterStitialImage}) {
        ASSERT_EQ(promo::lengthOf(*list), 4u);
        for (const auto& sprite : **list) {
            EXPECT_FLOAT_EQ(sprite->pivot.x, 0);
            EXPECT_FLOAT_EQ(sprite->pivot.y, 0);
            EXPECT_EQ(sprite->texture->format, kTextureRGBA32) << "the download's own texture";
        }
    }
    EXPECT_EQ((*Own::GameName)[2], "Other Game 2");
    EXPECT_EQ((*Own::link)[3], "https://store.example.com/app/other3");
    EXPECT_EQ(logged(t, "ConvertTospriteBackImage"), 1);
    ASSERT_EQ(promo::lengthOf(Slider::BackImages), 4u);
    EXPECT_FLOAT_EQ((*Slider::BackImages)[0]->pivot.x, 0);

    EXPECT_TRUE(t.active("Canvas/CPShort"));
    EXPECT_TRUE(t.active("Canvas/Scroller"));
    EXPECT_TRUE(t.active("Canvas/Slider"));
    EXPECT_FALSE(CallForData::Fetched);
    EXPECT_FALSE(CallForData::InterstitialAdsCP);
    EXPECT_EQ(CallForData::parseJSON::link, nullptr);
    EXPECT_TRUE(t.object("Canvas/Scroller/Content").children().empty());
    EXPECT_TRUE(t.object("Canvas/Slider/Content").children().empty());
    EXPECT_EQ(server.requestsFor("/games/getjson"), 2) << "one request per loader";
}

// The three lists of CrossPromoDataCall come one after the other: by the time any icon is
// asked for every banner image is a sprite, and by the first full-screen picture every icon.
TEST(PromotionLoaders, CrossPromoDataCallWorksItsListsOneAfterTheOther) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Loaders");
    auto asked = [&](const char* kind) {
        for (const std::string& path : server.requested())
            if (path.starts_with(std::string("/pictures/") + kind + "/")) return true;
        return false;
    };
    std::size_t imagesAtFirstIcon = 0, iconsAtFirstFull = 0;
    bool iconSeen = false, fullSeen = false;
    ASSERT_TRUE(t.runUntil([&] {
        if (!iconSeen && asked("icon")) {
            iconSeen = true;
            imagesAtFirstIcon = promo::lengthOf(Own::BackImages);
        }
        if (!fullSeen && asked("fullimage")) {
            fullSeen = true;
            iconsAtFirstFull = promo::lengthOf(Own::IconImages);
        }
        return CrossPromoDataCall::InterstitialAdsCP;
    }));
    EXPECT_EQ(imagesAtFirstIcon, 4u);
    EXPECT_EQ(iconsAtFirstFull, 4u);
    EXPECT_EQ(server.requestsFor("/pictures/fullimage/3.png"), 1);
}

// A second start of the loaders in a run that already fetched asks nothing, switches the
// panels on at once, and empties CrossPromoDataCall's own lists only.
TEST(PromotionLoaders, AStartAfterAFetchReusesNothingButItsPanels) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil([] { return CallForData::InterstitialAdsCP; }));
    t.world().loadScene("Loaders");
    ASSERT_TRUE(t.runUntil(bothDone));
    const auto sharedLinks = CallForData::parseJSON::link;
    ASSERT_EQ(promo::lengthOf(sharedLinks), 4u);

    t.world().loadScene("Loaders");
    t.frames(2);
    EXPECT_EQ(server.requestsFor("/games/getjson"), 3);
    EXPECT_TRUE(t.active("Canvas/CPShort"));
    EXPECT_TRUE(t.active("Canvas/Scroller"));
    EXPECT_TRUE(t.active("Canvas/Slider"));
    EXPECT_EQ(promo::lengthOf(Own::link), 0u);
    EXPECT_EQ(promo::lengthOf(Own::IconImages), 0u);
    EXPECT_EQ(CallForData::parseJSON::link, sharedLinks);
    EXPECT_EQ(promo::lengthOf(sharedLinks), 4u);
    // The strips now build from the shared lists.
    ASSERT_TRUE(
        t.runUntil([&] { return t.object("Canvas/Slider/Content").children().size() == 4; }));
}

HttpOptions quickLimits() {
    HttpOptions options;
    options.totalTimeout = 1500ms;
    options.lowSpeedTime = 1s;
    options.maxBodyBytes = 1 << 20;
    return options;
}

void expectBothEndedHidden(test::PromoApp& t) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(t.runUntil([&] { return t.errorLines() == 2; }, 8s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    t.frames(30);
    EXPECT_EQ(t.errorLines(), 2) << "one error per loader";
    EXPECT_FALSE(CrossPromoDataCall::Fetched);
    EXPECT_FALSE(CallForSliderImages::Fetched);
    EXPECT_FALSE(t.active("Canvas/CPShort"));
    EXPECT_FALSE(t.active("Canvas/Scroller"));
    EXPECT_FALSE(t.active("Canvas/Slider"));
}

class LoadersOnABadAnswer : public ::testing::TestWithParam<test::BadAnswer> {};

TEST_P(LoadersOnABadAnswer, EachLogsOneErrorWithinItsTimeoutAndKeepsItsPanelsHidden) {
    test::LoopbackHttpServer server;
    GetParam().route(server.routes(), server);
    server.start();
    test::PromoApp t(server.url(""), quickLimits());
    t.app->start("Loaders");
    expectBothEndedHidden(t);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadersOnABadAnswer, ::testing::ValuesIn(test::kBadAnswers),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LoadersOnABadAnswer, TruncatedAnswer) {
    test::RawTcpServer server(test::RawBehaviour::ReplyAndClose,
                              "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"title\": \"t\"");
    test::PromoApp t(server.url(""), quickLimits());
    t.app->start("Loaders");
    expectBothEndedHidden(t);
}

// Pictures that are no pictures and addresses that are not http still give one sprite per
// game, so every list stays aligned, and nothing but http is fetched.
TEST(LoadersOnABadAnswer, GarbagePicturesAndHostileAddressesKeepTheListsAligned) {
    test::PromoServer server;
    const std::string b = server.url();
    auto game = [&](int n) {
        const std::string k = std::to_string(n);
        return R"({"packagename": "g)" + k + R"(", "icon": ")" + b + "/garbage/" + k +
               R"(.png", "linkofgame": "https://store.example.com/)" + k + R"(", "image": ")" + b +
               "/garbage/i" + k + R"(.png", "fullimage": ")" + b + "/garbage/f" + k +
               R"(.png", "GameName": "Game )" + k + R"("})";
    };
    server.setDocument(
        R"({"title": "t", "games": [)" + game(0) +
        R"js(, {"packagename": "x", "icon": "file:///etc/passwd", "linkofgame": "javascript:alert(1)",
             "image": "ftp://h/i.png", "fullimage": "", "GameName": "<b>"}, )js" +
        game(2) + "]}");
    test::PromoApp t(server.url());
    t.app->start("Loaders");
    ASSERT_TRUE(t.runUntil(bothDone));
    for (const auto* list : {&Own::IconImages, &Own::BackImages, &Own::InterStitialImage})
        EXPECT_EQ(promo::lengthOf(*list), 3u);
    EXPECT_EQ(promo::lengthOf(Slider::BackImages), 3u);
    EXPECT_EQ((*Own::GameName)[1], "<b>");
    for (const auto& path : server.requested())
        EXPECT_EQ(path.find("passwd"), std::string::npos) << path;
    EXPECT_TRUE(t.active("Canvas/Scroller"));
    EXPECT_TRUE(t.active("Canvas/Slider"));
}

} // namespace
} // namespace gs
