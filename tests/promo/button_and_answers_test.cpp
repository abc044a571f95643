// The rotating promotion button, the secondary promotion document, and answers that are
// slow, endless, huge, truncated or loop: each ends with one logged error within its timeout
// and leaves the panels hidden.

#include "bad_answers.h"
#include "platform/image.h"
#include "promo/call_for_data.h"
#include "promo/json_convert.h"
#include "promo/json_offline.h"
#include "promo_support.h"
#include "services/net/raw_tcp_server.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using L = CallForData::parseJSON;
using namespace std::chrono_literals;

// The flag and the pointer are tested before the sizes, so the icon list is not dereferenced while
// it is still null. Equal lengths mean one sprite for each link.
bool converted() {
    return CallForData::InterstitialAdsCP && L::IconImages &&
           L::IconImages->size() == L::link->size();
}

// Null comes back both for an object without an Image and for an Image that has no picture yet.
// Otherwise the result is the sprite pointer itself, so the tests compare identity with a list
// entry, not likeness.
std::shared_ptr<const Sprite> shown(test::PromoApp& t, const std::string& path) {
    const Image* image = t.object(path).getComponent<Image>();
    return image ? image->sprite.picture : nullptr;
}

TEST(PromotionButton, RotatesThroughTheIconsEveryTwoSecondsAndATapOpensTheIconOnShow) {
    test::PromoServer server;
    server.setGames(3);
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil(converted));
    // A later menu starts its rotation from the first icon with the lists already converted.
    t.world().loadScene("Menu");
    // This frame counts towards the timing below. The counts fit 60 frames a second: 1 + 110
    // frames are 1.85 s, just before the first icon at 2 s.
    t.frames(1);
    JsonConvert* rotation = t.object("Promo").getComponent<JsonConvert>();
    ASSERT_TRUE(rotation);
    rotation->CrossPromotionClick();
    EXPECT_TRUE(t.urls->opened().empty()) << "no link before the first icon";
    t.frames(110);
    EXPECT_EQ(shown(t, "Canvas/CPShort/CPButton"), nullptr) << "nothing before 2 s";
    // Each step of 120 frames is one period, so the checks fall at about 3.85, 5.85, 7.85 and 9.85
    // s, shortly before the next change. The fourth value is 0 because three icons have indexes 0
    // to 2 and the rotation wraps.
    for (std::size_t expected : {0u, 1u, 2u, 0u}) {
        SCOPED_TRACE(expected);
        t.frames(120);
        EXPECT_EQ(shown(t, "Canvas/CPShort/CPButton"), (*L::IconImages)[expected]);
        EXPECT_EQ(rotation->CurrenLink, (*L::link)[expected]);
        // Tapping on the middle icon tells the link on show apart from the first and the last one.
        // It happens in one pass only, so exactly one opened address is expected.
        if (expected == 1) {
            rotation->CrossPromotionClick();
            ASSERT_EQ(t.urls->opened().size(), 1u);
            EXPECT_EQ(t.urls->opened()[0], (*L::link)[1]);
        }
    }
}

TEST(SecondaryPromotion, ShowsTheFirstIconThreeSecondsAfterTheLastArrived) {
    test::PromoServer server;
    server.setGames(2);
    test::PromoApp t(server.url());
    t.app->start("Offline");
    JsonOffline* offline = t.object("Secondary").getComponent<JsonOffline>();
    ASSERT_TRUE(offline);
    // parsejson is null at first, hence the check before its sprite list is read. Two sprites are
    // the whole document here, and the wait for the first icon counts from the last arrival.
    ASSERT_TRUE(
        t.runUntil([&] { return offline->parsejson && offline->parsejson->sprite->size() == 2; }));
    const Sprite& first = *(*offline->parsejson->sprite)[0];
    EXPECT_FLOAT_EQ(first.pivot.x, 0);
    EXPECT_FLOAT_EQ(first.pivot.y, 0);
    EXPECT_EQ(first.texture->format, kTextureRGBA32);
    // 170 frames are about 2.83 s and the 20 after them make 3.17 s, so the two checks enclose the
    // 3 s mark.
    t.frames(170);
    EXPECT_EQ(shown(t, "CPButton"), nullptr) << "not before 3 s";
    t.frames(20);
    EXPECT_EQ(shown(t, "CPButton"), (*offline->parsejson->sprite)[0]);
    EXPECT_EQ(offline->countlocal, 1);
    offline->CrossPromotionClick();
    ASSERT_EQ(t.urls->opened().size(), 1u);
    EXPECT_EQ(t.urls->opened()[0], "https://store.example.com/app/more0");
}

TEST(SecondaryPromotion, WithoutNetworkAtStartLoadsNothingEvenWhenTheNetworkComesBackLater) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.network->set(NetworkReachability::NotReachable);
    t.app->start("Offline");
    t.frames(300); // the one check at 2 s finds no network
    t.network->set(NetworkReachability::ViaLocalArea);
    // Ten more seconds with a network would expose a repeated check or a late request.
    t.frames(600);
    EXPECT_EQ(server.requestsFor("/secondary.json"), 0);
    const JsonOffline* offline = t.object("Secondary").getComponent<JsonOffline>();
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->DataLoaded);
}

TEST(SecondaryPromotion, NetworkBackBeforeTheCheckLoadsTheDocumentOnce) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.network->set(NetworkReachability::NotReachable);
    t.app->start("Offline");
    // One second has passed here, so the network returns before the check at 2 s.
    t.frames(60);
    t.network->set(NetworkReachability::ViaCarrier);
    ASSERT_TRUE(t.runUntil([&] { return server.requestsFor("/secondary.json") == 1; }));
    // The first request has been seen; these frames are there to catch a second one.
    t.frames(600);
    EXPECT_EQ(server.requestsFor("/secondary.json"), 1);
}

class BadFeedAnswer : public ::testing::TestWithParam<test::BadAnswer> {};

TEST_P(BadFeedAnswer, EndsWithOneLoggedErrorWithinItsTimeoutAndThePanelsHidden) {
    const test::BadAnswer& c = GetParam();
    test::LoopbackHttpServer server;
    // The route is registered before the server starts, so the first request already meets the bad
    // answer.
    c.route(server.routes(), server);
    server.start();
    HttpOptions options;
    // The time limits must end Slow, which holds its answer for 20 s, and Endless, which sends one
    // byte about every 20 ms and so gathers some 75 bytes in 1.5 s, far below the size limit. Huge
    // sends 3 MiB against the 1 MiB allowed.
    options.totalTimeout = 1500ms;
    options.lowSpeedTime = 1s;
    options.maxBodyBytes = 1 << 20;
    test::PromoApp t(server.url(""), options);
    t.app->start("Menu");
    const auto started = std::chrono::steady_clock::now();
    // The wait is longer than the 4 s accepted below, so a late error fails as too slow and not as
    // missing.
    ASSERT_TRUE(t.runUntil([&] { return t.errorLines() == 1; }, 8s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    const auto line = std::find_if(t.log->lines().begin(), t.log->lines().end(),
                                   [](const LogLine& l) { return l.text.starts_with("ERROR: "); });
    EXPECT_NE(line->text.find(c.errorPart), std::string::npos) << line->text;
    EXPECT_FALSE(CallForData::Fetched);
    EXPECT_FALSE(t.active("Canvas/CPShort"));
    EXPECT_FALSE(t.active("Canvas/Scroller"));
}

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadFeedAnswer, ::testing::ValuesIn(test::kBadAnswers),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BadFeedAnswer, TruncatedAnswerEndsWithOneLoggedError) {
    // The header promises 5000 bytes, but the connection closes after 13, in the middle of the
    // JSON object.
    test::RawTcpServer server(test::RawBehaviour::ReplyAndClose,
                              "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"title\": \"t\"");
    test::PromoApp t(server.url(""));
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil([&] { return t.errorLines() == 1; }, 8s));
    t.frames(10);
    EXPECT_EQ(t.errorLines(), 1);
    EXPECT_FALSE(CallForData::Fetched);
    EXPECT_FALSE(t.active("Canvas/Scroller"));
}

} // namespace
} // namespace gs
