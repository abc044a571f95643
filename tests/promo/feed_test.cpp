// The promotion feed end to end on loopback: the document parsed into the shared,
// index-aligned lists, the pictures converted one after the other into sprites, the panels
// switched on, the strip and its taps, and the document's failures.

#include "platform/button.h"
#include "platform/image.h"
#include "platform/ui.h"
#include "promo/call_for_data.h"
#include "promo/json_convert.h"
#include "promo/json_scroll_handler.h"
#include "promo_support.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

using L = CallForData::parseJSON;

// The component of type T on o; a test failure, not a crash, when there is none.
template <class T>
T& need(const GameObject* o) {
    // A null object is handled like an object without the component, so callers can pass a child
    // pointer unchecked.
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("missing component");
    return *c;
}

// The same n goes into the link, the three picture paths and the name, so a value that lands at
// the wrong index is recognisable: n = 2 gives /pictures/icon/2.png and "Game 2". The package is
// pasted in unescaped and must not contain quotes.
std::string game(const std::string& package, int n, const std::string& base) {
    const std::string k = std::to_string(n);
    return R"({"packagename": ")" + package + R"(", "icon": ")" + base + "/pictures/icon/" + k +
           R"(.png", "linkofgame": "https://store.example.com/)" + k + R"(", "image": ")" + base +
           "/pictures/image/" + k + R"(.png", "fullimage": ")" + base + "/pictures/fullimage/" + k +
           R"(.png", "GameName": "Game )" + k + R"("})";
}

// The entry with this game's own package name, which carries the three settings and no pictures.
// The arguments are pasted in as raw JSON: 2 becomes a number, while a text has to bring its own
// quotes.
std::string self(const std::string& banner, const std::string& inter, const std::string& slide) {
    return R"({"packagename": "com.example.gearshift", "BannerAd": )" + banner +
           R"(, "Interstitial": )" + inter + R"(, "Slider": )" + slide + "}";
}

// Entries keep their order, which becomes the index order of the lists. No entries give an empty
// "games" array, which is still valid JSON.
std::string document(const std::vector<std::string>& games) {
    std::string out = R"({"title": "Promo", "games": [)";
    for (std::size_t i = 0; i < games.size(); ++i)
        out += (i ? ", " : "") + games[i];
    return out + "]}";
}

// The strip holds `buttons` buttons and the last one has its picture.
std::function<bool()> stripBuilt(test::PromoApp& t, std::size_t buttons) {
    // The returned function keeps a reference to t, so it must not outlive the app; the count is
    // copied. The children are looked up anew on each call because the strip is built while frames
    // run.
    return [&t, buttons] {
        const auto& children = t.object("Canvas/Scroller/Content").children();
        // For the counts used here, 3 and 4, a matching size also guarantees that back() has an
        // element.
        if (children.size() != buttons) return false;
        const Image* last = children.back()->getComponent<Image>();
        return last && last->sprite.picture != nullptr;
    };
}

// Stricter than a look at the flag alone: the icons and the banner images must each have one
// sprite per link. The null checks come first because the sizes are read through the pointers.
bool converted() {
    return CallForData::InterstitialAdsCP && L::IconImages && L::BackImages &&
           L::IconImages->size() == L::link->size() && L::BackImages->size() == L::link->size();
}

TEST(PromotionFeed, FourOtherGamesBecomeAlignedListsSpritesAndAStripThatOpensTheirLinks) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Menu");
    EXPECT_FALSE(t.active("Canvas/Panel"));
    ASSERT_TRUE(t.runUntil(converted));
    ASSERT_TRUE(t.runUntil(stripBuilt(t, 4)));
    // The promotion panel comes on once the strip has something in it.
    EXPECT_TRUE(t.active("Canvas/Panel"));

    EXPECT_TRUE(CallForData::Fetched);
    EXPECT_EQ(L::title, "Development promotion");
    // This has to be an ASSERT, since the loop below indexes the lists up to 3 and would run past
    // a shorter one.
    ASSERT_EQ(L::link->size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ((*L::link)[k], "https://store.example.com/app/other" + std::to_string(k));
        EXPECT_EQ((*L::GameName)[k], "Other Game " + std::to_string(k));
        EXPECT_TRUE((*L::icon)[k].ends_with("/pictures/icon/" + std::to_string(k) + ".png"));
        const Sprite& icon = *(*L::IconImages)[k];
        // The icon has been converted to ETC1 with its 64 pixels of width kept, unlike the
        // secondary document's sprites, which stay RGBA32.
        EXPECT_EQ(icon.texture->format, kTextureETC1RGB4);
        EXPECT_EQ(icon.texture->width, 64);
        EXPECT_FLOAT_EQ(icon.rect.width, 64);
        EXPECT_FLOAT_EQ(icon.pivot.x, 0.5f);
        EXPECT_FLOAT_EQ(icon.pivot.y, 0.5f);
        EXPECT_FLOAT_EQ(icon.pixelsPerUnit, 100);
    }
    EXPECT_EQ(L::InterStitialImage->size(), 4u);
    EXPECT_TRUE(t.active("Canvas/CPShort"));
    EXPECT_TRUE(t.active("Canvas/Scroller"));
    EXPECT_FALSE(t.active("Canvas/CPromo")) << "decided before the document arrived";

    GameObject& content = t.object("Canvas/Scroller/Content");
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* button = content.children()[i];
        // The name is more than a label: a tap uses it as the index of the link to open.
        EXPECT_EQ(button->name(), std::to_string(i));
        EXPECT_EQ(need<Image>(button).sprite.picture, (*L::BackImages)[i]);
    }
    // Button 2 is neither the first nor the last, so a tap that ignored the index would open a
    // different link.
    ASSERT_TRUE(need<Button>(content.children()[2]).tap());
    ASSERT_EQ(t.urls->opened().size(), 1u);
    EXPECT_EQ(t.urls->opened()[0], "https://store.example.com/app/other2");
}

TEST(PromotionFeed, PicturesOfOneListComeOneAfterTheOtherAndAFailedOneKeepsItsPlace) {
    test::PromoServer server;
    // Picture 1 has good pictures after it, so the test sees whether the work goes on past the
    // failure.
    server.breakPicture(1);
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil(converted));
    // The limit of one download at a time holds within a kind; nothing here forbids an icon and an
    // image from loading together.
    for (const char* kind : {"icon", "image", "fullimage"})
        EXPECT_EQ(server.mostAtOnce(kind), 1) << kind;
    std::vector<std::string> icons;
    for (const auto& path : server.requested())
        if (path.starts_with("/pictures/icon/")) icons.push_back(path);
    // Comparing the whole list checks the order and also that the broken icon is asked for once,
    // without a retry.
    EXPECT_EQ(icons, (std::vector<std::string>{"/pictures/icon/0.png", "/pictures/icon/1.png",
                                               "/pictures/icon/2.png", "/pictures/icon/3.png"}));
    ASSERT_EQ(L::IconImages->size(), 4u);
    EXPECT_EQ((*L::IconImages)[1]->texture->width, 8) << "the placeholder";
    EXPECT_EQ((*L::IconImages)[1]->texture->format, kTextureETC1RGB4);
    EXPECT_EQ((*L::IconImages)[2]->texture->width, 64);
}

struct DocumentCase {
    const char* name;
    // The body is a function because its picture addresses need the server's base address, known
    // only once the server exists.
    std::function<std::string(const std::string& base)> body;
    bool fetched;
    // The expected length of the link list, which leaves out this game's own entry.
    std::size_t others;
    // The value 1 is what remains when the document has no entry for this game or cannot be read.
    int banner, interstitial, slider;
};

class PromotionDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(PromotionDocument, IsReadAsTheFeedSays) {
    const DocumentCase& c = GetParam();
    test::PromoServer server;
    server.setDocument(c.body(server.url()));
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil([&] { return server.requestsFor("/games/getjson") == 1; }));
    // The result is dropped on purpose. A document that must fail has no event to wait for, so its
    // predicate stays false and the loader gets the full 300 ms to go wrong; a good one gets up to
    // 10 s. The expectations below decide.
    t.runUntil([&] { return c.fetched ? converted() : false; },
               std::chrono::milliseconds(c.fetched ? 10000 : 300));
    EXPECT_EQ(CallForData::Fetched, c.fetched);
    EXPECT_EQ(promo::lengthOf(L::link), c.others);
    EXPECT_EQ(CallForData::Banner, c.banner);
    EXPECT_EQ(CallForData::interstitial, c.interstitial);
    EXPECT_EQ(CallForData::slider, c.slider);
    // No other games is a success, not a failure: the panels still come on and the conversion flag
    // is set with empty lists.
    if (c.fetched && c.others == 0) {
        EXPECT_TRUE(t.active("Canvas/CPShort"));
        EXPECT_TRUE(t.active("Canvas/Scroller"));
        EXPECT_TRUE(CallForData::InterstitialAdsCP);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromotionDocument,
    ::testing::Values(
        DocumentCase{"OnlyThisGame", [](auto&) { return document({self("2", "3", "4")}); }, true, 0,
                     2, 3, 4},
        DocumentCase{"WithoutThisGame",
                     [](auto& b) {
                         // Neither package is this game's, so both count as others and the
                         // settings stay at 1.
                         return document({game("a.b", 0, b), game("c.d", 1, b)});
                     },
                     true, 2, 1, 1, 1},
        DocumentCase{
            "LetterCaseCountsAsAnotherGame",
            [](auto& b) {
                // The capital G makes the first entry another game, so one link is listed, while
                // the settings of 5 come from the exact match after it.
                return document({game("com.example.Gearshift", 0, b), self("5", "5", "5")});
            },
            true, 1, 5, 5, 5},
        DocumentCase{"IntegersAsTexts",
                     [](auto& b) {
                         // Quoted "7" and "0" are read as the integers 7 and 0. Zero and -2 are
                         // kept as they are, not raised to a minimum or replaced by 1.
                         return document({self("\"7\"", "\"0\"", "-2"), game("x", 0, b)});
                     },
                     true, 1, 7, 0, -2},
        DocumentCase{"InvalidJson", [](auto&) { return std::string("{\"title\": \"x\", "); }, false,
                     0, 1, 1, 1},
        DocumentCase{"NoTitle", [](auto&) { return std::string(R"({"games": []})"); }, false, 0, 1,
                     1, 1},
        DocumentCase{"NoGames", [](auto&) { return std::string(R"({"title": "t"})"); }, false, 0, 1,
                     1, 1},
        DocumentCase{"BannerAdNotANumber",
                     [](auto&) { return document({self("\"many\"", "1", "1")}); }, false, 0, 1, 1,
                     1},
        DocumentCase{"EntryWithoutImage",
                     [](auto& b) {
                         // The second entry has a link but no image. Both links are already in the
                         // list when reading fails, hence 2 with fetched false: a filled link list
                         // alone does not prove a complete document.
                         return document(
                             {game("a", 0, b),
                              R"({"packagename": "b", "icon": "x", "linkofgame": "y"})"});
                     },
                     false, 2, 1, 1, 1}),
    [](const ::testing::TestParamInfo<DocumentCase>& p) { return std::string(p.param.name); });

TEST(PromotionFeed, WithoutNetworkLogsOneErrorHidesThePanelsAndTheNextMenuTriesAgain) {
    test::PromoServer server;
    server.failNext(1);
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil([&] { return t.errorLines() == 1; }));
    // A few more frames show that the failure is not logged again.
    t.frames(5);
    EXPECT_EQ(t.errorLines(), 1);
    EXPECT_FALSE(CallForData::Fetched);
    EXPECT_FALSE(t.active("Canvas/CPShort"));
    EXPECT_FALSE(t.active("Canvas/Scroller"));
    EXPECT_FALSE(t.active("Canvas/Panel"));

    t.world().loadScene("Menu");
    ASSERT_TRUE(t.runUntil(converted));
    // The failed request counts too: one from the first menu and one from the second, which asks
    // again because Fetched stayed false.
    EXPECT_EQ(server.requestsFor("/games/getjson"), 2);
    EXPECT_TRUE(CallForData::Fetched);
}

TEST(PromotionFeed, ALaterMenuReusesTheListsWithoutARequestAndShowsItsPanelsAtOnce) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil(converted));
    // The pointer is kept so that the comparison below shows the very same list in use, not a new
    // one with equal contents.
    const auto links = L::link;
    t.world().loadScene("Other");
    t.frames(1);
    t.world().loadScene("Menu");
    t.frames(1);
    EXPECT_EQ(server.requestsFor("/games/getjson"), 1);
    EXPECT_EQ(L::link, links);
    EXPECT_TRUE(t.active("Canvas/CPShort"));
    EXPECT_TRUE(t.active("Canvas/Scroller"));
    // CPromo is decided when the menu starts. It stayed off on the first visit, before the
    // document had arrived, and comes on now because the data is there from the beginning.
    EXPECT_TRUE(t.active("Canvas/CPromo"));
    EXPECT_TRUE(need<JsonScrollHandler>(&t.object("Strip")).enabled());
}

TEST(PromotionFeed, ConversionsGoOnAfterTheMenuIsLeft) {
    test::PromoServer server;
    test::PromoApp t(server.url());
    t.app->start("Menu");
    // Waiting for Fetched alone, and not for converted(), allows the scene to change while
    // pictures are still outstanding. The remaining work must therefore not depend on objects of
    // the menu.
    ASSERT_TRUE(t.runUntil([] { return CallForData::Fetched; }));
    t.world().loadScene("Other");
    ASSERT_TRUE(t.runUntil(converted));
    EXPECT_EQ(L::IconImages->size(), 4u);
    EXPECT_EQ(L::InterStitialImage->size(), 4u);
}

TEST(PromotionFeed, AddressesThatAreNotHttpAreNeitherFetchedNorOpenedAndKeepTheirPlace) {
    test::PromoServer server;
    const std::string b = server.url();
    // The bad entry sits between two good ones, so a dropped or shifted item would show at index
    // 2. Its four addresses cover a local file, a script, another protocol and an empty text.
    server.setDocument(document(
        {game("a", 0, b),
         R"js({"packagename": "b", "icon": "file:///etc/passwd", "linkofgame": "javascript:alert(1)",
             "image": "ftp://x/y.png", "fullimage": "", "GameName": "Bad"})js",
         game("c", 2, b)}));
    test::PromoApp t(server.url());
    t.app->start("Menu");
    ASSERT_TRUE(t.runUntil(converted));
    ASSERT_TRUE(t.runUntil(stripBuilt(t, 3)));
    for (const auto& path : server.requested())
        EXPECT_TRUE(path.find("passwd") == std::string::npos);
    // The refused address gets the same 8-wide placeholder as a failed download, and the icon
    // after it is still at index 2.
    EXPECT_EQ((*L::IconImages)[1]->texture->width, 8);
    EXPECT_EQ((*L::IconImages)[2]->texture->width, 64);
    auto& content = t.object("Canvas/Scroller/Content");
    ASSERT_TRUE(need<Button>(content.children()[1]).tap());
    EXPECT_TRUE(t.urls->opened().empty());
    // A button whose name is no index of a link opens nothing.
    content.children()[0]->setName("9");
    // There are three links, so 9 is a number past the last index, 2. The name "x" below covers
    // the other case, one that is no number at all.
    ASSERT_TRUE(need<Button>(content.children()[0]).tap());
    content.children()[0]->setName("x");
    ASSERT_TRUE(need<Button>(content.children()[0]).tap());
    EXPECT_TRUE(t.urls->opened().empty());
}

} // namespace
} // namespace gs
