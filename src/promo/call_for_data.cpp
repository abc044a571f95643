/*
 * Turns one downloaded JSON document into static lists that outlive the component, and those into
 * sprites and visible panels. Awake shows the panels at once when Fetched is set, and otherwise
 * starts FetchData, which hands the answer to parseDocument. That method walks the games three
 * times, for icons and store links, for banner addresses, and for full-screen pictures with names,
 * and starts one conversion routine per kind of picture on the PromoRunner. Parse and conversions
 * share the static lists; a conversion begins a frame later at the earliest, when the walk filling
 * its list has ended.
 */
#include "promo/call_for_data.h"

#include "platform/http.h"
#include "promo/picture_conversion.h"
#include "promo/promo_address.h"
#include "promo/promo_document.h"

namespace gs {

using promo::newSpriteList;
using promo::newTextList;

bool CallForData::Fetched = false;
bool CallForData::InterstitialAdsCP = false;
// The 1 stands until a parsed document has an entry for CurrentAppPackageName; parseDocument then
// overwrites these three from that entry.
int CallForData::Banner = 1;
int CallForData::interstitial = 1;
int CallForData::slider = 1;
std::string CallForData::parseJSON::title;
promo::TextList CallForData::parseJSON::icon;
promo::TextList CallForData::parseJSON::GameName;
promo::TextList CallForData::parseJSON::link;
promo::SpriteList CallForData::parseJSON::IconImages;
promo::SpriteList CallForData::parseJSON::BackImages;
promo::SpriteList CallForData::parseJSON::InterStitialImage;
promo::TextList CallForData::parseJSON::BackImageLink;
promo::TextList CallForData::parseJSON::InterStitialLink;

GS_STATIC(CallForData, Fetched);
GS_STATIC(CallForData, InterstitialAdsCP);
GS_STATIC(CallForData, Banner);
GS_STATIC(CallForData, interstitial);
GS_STATIC(CallForData, slider);
namespace {
using L = CallForData::parseJSON;
// The bool exists only so that the registrations run during static initialisation; nothing reads
// it. The chain ends at the first registration that returns false.
[[maybe_unused]] const bool listsRegistered =
    detail::registerStatic("CallForData.parseJSON", "title", &L::title) &&
    detail::registerStatic("CallForData.parseJSON", "icon", &L::icon) &&
    detail::registerStatic("CallForData.parseJSON", "GameName", &L::GameName) &&
    detail::registerStatic("CallForData.parseJSON", "link", &L::link) &&
    detail::registerStatic("CallForData.parseJSON", "IconImages", &L::IconImages) &&
    detail::registerStatic("CallForData.parseJSON", "BackImages", &L::BackImages) &&
    detail::registerStatic("CallForData.parseJSON", "InterStitialImage", &L::InterStitialImage) &&
    detail::registerStatic("CallForData.parseJSON", "BackImageLink", &L::BackImageLink) &&
    detail::registerStatic("CallForData.parseJSON", "InterStitialLink", &L::InterStitialLink);
} // namespace
GS_COMPONENT(CallForData);

void CallForData::describe(Describe<CallForData>& d) {
    using C = CallForData;
    d.fields<&C::CPShort, &C::JSONHandler, &C::CrossPromotionScroller, &C::CurrentAppPackageName,
             &C::IconImagesDone, &C::BackImagesDone, &C::InterstitialImagesDone>()
        .operations<&C::hidePanel>();
}

void CallForData::Awake() {
    // Fetched is also still false after a failed download or a stopped parse, so the next Awake
    // tries again.
    if (!Fetched) {
        startRoutine(FetchData());
        return;
    }
    showPanels();
}

// Does in one go what the banner and icon completions do separately after a fresh download.
void CallForData::showPanels() {
    promo::setPanel(CPShort, true);
    promo::setPanel(CrossPromotionScroller, true);
    promo::enableStripBuilder(JSONHandler);
}

// Hides the scroller alone; the icon panel CPShort keeps its state.
void CallForData::hidePanel() {
    promo::setPanel(CrossPromotionScroller, false);
}

// Only a failed download switches the panels off. A stopped parse leaves them as they are and
// leaves Fetched false.
Routine CallForData::FetchData() {
    HttpResult answer = co_await app().http().get(promo::feedAddress(app()));
    if (!answer.ok()) {
        log().error("ERROR: " + answer.error);
        promo::setPanel(CPShort, false);
        promo::setPanel(CrossPromotionScroller, false);
        co_return;
    }
    if (parseDocument(answer.body)) Fetched = true;
}

// The result is dropped, so a parse started here fills the lists without changing Fetched.
void CallForData::Processjson(const std::string& jsonString) {
    (void)parseDocument(jsonString);
}

namespace {

// Each waiting routine runs on the promotion runner: it lets the parse return first, then
// waits for its flag (already set when it starts) and runs its conversion to the end, even
// after the menu scene has gone.
using Flag = bool CallForData::*;

// A coroutine keeps reference parameters as references, so the three lists must outlive the
// routine; the static members passed below do. It also means the conversion gets the lists that
// are current when the wait ends, not those from when the routine was made.
Routine waitThenConvert(Ref<CallForData> owner, Flag flag, Application& app,
                        const promo::TextList& addresses, const promo::TextList& bound,
                        promo::SpriteList& sprites, std::function<void()> done) {
    // The test follows the wait, so a frame passes even when the flag is already set. A vanished
    // owner ends the loop too, because its flag can no longer be read.
    do {
        co_await NextFrame{};
    } while (owner && !((*owner).*flag));
    co_await promo::convertPictures(app, addresses, bound, sprites, promo::kFeedPictures,
                                    std::move(done));
}

} // namespace

Routine CallForData::CallConvertToSprite() {
    // Copied into locals so that the completion holds these two Refs instead of this, which may be
    // gone when the pictures are finished.
    Ref<GameObject> scroller = CrossPromotionScroller, handler = JSONHandler;
    return waitThenConvert(this, &CallForData::BackImagesDone, app(), L::BackImageLink,
                           L::BackImageLink, L::BackImages, [scroller, handler] {
                               promo::setPanel(scroller, true);
                               promo::enableStripBuilder(handler);
                           });
}

Routine CallForData::CallIconConvertToSprite() {
    Ref<GameObject> icons = CPShort;
    // Here the second list differs from the addresses: link is filled in step with icon, so both
    // have the same length.
    return waitThenConvert(this, &CallForData::IconImagesDone, app(), L::icon, L::link,
                           L::IconImages, [icons] { promo::setPanel(icons, true); });
}

Routine CallForData::CallFullScreenConvertToSprite() {
    // The completion captures nothing because the flag is static; it can be set after the
    // component has gone.
    return waitThenConvert(this, &CallForData::InterstitialImagesDone, app(), L::InterStitialLink,
                           L::InterStitialLink, L::InterStitialImage,
                           [] { InterstitialAdsCP = true; });
}

// The parse in the order its steps are given; a missing key stops it where it is, leaving
// whatever conversions were started before to run over their lists as far as they were
// filled. Values of one entry that go into several lists are all read before any is
// appended, so a stop never leaves the lists of one pass of different lengths.
bool CallForData::parseDocument(const std::string& jsonString) {
    const std::string where = promo::feedAddress(app());
    // Logs the problem and returns false, so a single return statement both reports a failed read
    // and ends the parse or the walk.
    auto stop = [&](const std::string& problem) {
        promo::logStoppedParse(log(), where, problem);
        return false;
    };
    JsonResult<Json> doc = Json::parse(jsonString);
    if (!doc) return stop(doc.error());
    // jsonvale is replaced before the title is checked, the lists only after it. A document
    // without a readable title therefore leaves the lists of the previous parse in place.
    jsonvale = *doc;
    JsonResult<std::string> documentTitle = doc["title"].text();
    if (!documentTitle) return stop(documentTitle.error());
    L::title = *documentTitle;

    L::icon = newTextList();
    L::GameName = newTextList();
    L::link = newTextList();
    L::IconImages = newSpriteList();
    L::BackImages = newSpriteList();
    L::InterStitialImage = newSpriteList();
    L::BackImageLink = newTextList();
    L::InterStitialLink = newTextList();

    // A failed read of games is not tested here but shows up in count. A count of 0 is no failure:
    // the walks do nothing and the conversions start on empty lists.
    JsonResult<Json> games = doc["games"];
    JsonResult<std::size_t> count = games.size();
    if (!count) return stop(count.error());
    // Calls visit(entry) for every other game's entry, in order; false once a read failed.
    auto otherGames = [&](auto visit) -> bool {
        for (std::size_t k = 0; k < *count; ++k) {
            JsonResult<Json> entry = games[k];
            JsonResult<std::string> package = entry["packagename"].text();
            if (!package) return stop(package.error());
            // Skipping without leaving a gap keeps the lists aligned: with entries A, this game,
            // B, the values of B (k = 2) land at position 1 in every list.
            if (*package == CurrentAppPackageName) continue;
            if (!visit(entry)) return false;
        }
        return true;
    };

    for (std::size_t k = 0; k < *count; ++k) {
        JsonResult<Json> entry = games[k];
        JsonResult<std::string> package = entry["packagename"].text();
        if (!package) return stop(package.error());
        if (*package == CurrentAppPackageName) {
            // The switches are written one by one. If BannerAd is 0 and Interstitial is missing,
            // Banner is already 0 when the parse stops, while the other two keep their earlier
            // values.
            for (auto [key, target] :
                 {std::pair{"BannerAd", &Banner}, std::pair{"Interstitial", &interstitial},
                  std::pair{"Slider", &slider}}) {
                JsonResult<int> value = promo::intOf(entry[key]);
                if (!value) return stop(value.error());
                *target = *value;
            }
            continue;
        }
        JsonResult<std::string> iconAddress = entry["icon"].text();
        JsonResult<std::string> storeLink = entry["linkofgame"].text();
        if (!iconAddress) return stop(iconAddress.error());
        if (!storeLink) return stop(storeLink.error());
        L::icon->push_back(*iconAddress);
        L::link->push_back(*storeLink);
    }

    // Started before the walk that fills BackImageLink, so a stop in that walk still leaves the
    // banners read so far to be converted. With three other games and no image in the second, icon
    // and link hold 3 texts, BackImageLink holds 1, and the conversion runs over that 1.
    BackImagesDone = true;
    PromoRunner::of(world()).startRoutine(CallConvertToSprite());
    if (!otherGames([&](const JsonResult<Json>& entry) {
            JsonResult<std::string> image = entry["image"].text();
            if (!image) return stop(image.error());
            L::BackImageLink->push_back(*image);
            return true;
        }))
        return false;

    // Reached only when every banner address was read, although icon and link have been complete
    // since the first walk. A stop in the next walk no longer holds the icons back.
    IconImagesDone = true;
    PromoRunner::of(world()).startRoutine(CallIconConvertToSprite());
    if (!otherGames([&](const JsonResult<Json>& entry) {
            JsonResult<std::string> picture = entry["fullimage"].text();
            JsonResult<std::string> name = entry["GameName"].text();
            if (!picture) return stop(picture.error());
            if (!name) return stop(name.error());
            L::InterStitialLink->push_back(*picture);
            L::GameName->push_back(*name);
            return true;
        }))
        return false;

    // Unlike the other two, this conversion starts after its own list is complete, so a stop in
    // the last walk means no full-screen conversion from this parse.
    InterstitialImagesDone = true;
    PromoRunner::of(world()).startRoutine(CallFullScreenConvertToSprite());
    return true;
}

} // namespace gs
