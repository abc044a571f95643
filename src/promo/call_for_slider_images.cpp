/*
 * Downloads the promotion document, gathers the banner addresses of the other games in a single
 * walk and has them converted before the slider appears. Awake starts FetchData unless Fetched is
 * set; FetchData passes the answer to Processjson, which fills the static lists, raises DataDone
 * and starts convertWhenDone on the PromoRunner. The completion of that conversion switches the
 * slider on and enables the strip builder. With Fetched already set, Awake takes those two steps
 * directly.
 */
#include "promo/call_for_slider_images.h"

#include "platform/http.h"
#include "promo/picture_conversion.h"
#include "promo/promo_address.h"
#include "promo/promo_document.h"

namespace gs {

using L = CallForSliderImages::parseJSON;

bool CallForSliderImages::Fetched = false;
std::string L::title;
promo::SpriteList L::BackImages;
promo::TextList L::BackImageLink;

GS_STATIC(CallForSliderImages, Fetched);
namespace {
// The type name in each string keeps these lists apart from the equally named ones of the other
// loaders.
[[maybe_unused]] const bool listsRegistered =
    detail::registerStatic("CallForSliderImages.parseJSON", "title", &L::title) &&
    detail::registerStatic("CallForSliderImages.parseJSON", "BackImages", &L::BackImages) &&
    detail::registerStatic("CallForSliderImages.parseJSON", "BackImageLink", &L::BackImageLink);
} // namespace
GS_COMPONENT(CallForSliderImages);

void CallForSliderImages::describe(Describe<CallForSliderImages>& d) {
    using C = CallForSliderImages;
    d.fields<&C::CrossPromotionSlider, &C::JsonHandlerScript, &C::CurrentAppPackageName,
             &C::DataDone>();
}

void CallForSliderImages::Awake() {
    DataDone = false;
    if (Fetched) {
        promo::setPanel(CrossPromotionSlider, true);
        promo::enableStripBuilder(JsonHandlerScript);
    } else {
        // The slider is left as it is during the download; a failure switches it off, a finished
        // conversion switches it on.
        startRoutine(FetchData());
    }
}

Routine CallForSliderImages::FetchData() {
    HttpResult answer = co_await app().http().get(promo::feedAddress(app()));
    if (!answer.ok()) {
        log().error("ERROR: " + answer.error);
        promo::setPanel(CrossPromotionSlider, false);
        co_return;
    }
    if (Processjson(answer.body)) Fetched = true;
}

namespace {

// On the promotion runner: waits a frame and for DataDone, then converts the banners.
Routine convertWhenDone(Ref<CallForSliderImages> owner, Application& app) {
    // At least one frame passes before the test, so Processjson has returned by then. If the owner
    // goes away, the loop ends and the conversion still runs.
    do {
        co_await NextFrame{};
    } while (owner && !owner->DataDone);
    // Read after the wait, when the owner may be gone; the Refs are then empty. Once copied, they
    // no longer depend on the owner during the conversion.
    Ref<GameObject> slider = owner ? owner->CrossPromotionSlider : Ref<GameObject>();
    Ref<GameObject> handler = owner ? owner->JsonHandlerScript : Ref<GameObject>();
    // Named before it is awaited: the completion owns Refs, and g++ 12 destroys the
    // temporaries of a co_await expression twice (platform/routine.h).
    Routine conversion =
        promo::convertPictures(app, L::BackImageLink, L::BackImageLink, L::BackImages,
                               promo::kLoaderPictures, [slider, handler] {
                                   promo::setPanel(slider, true);
                                   promo::enableStripBuilder(handler);
                               });
    co_await conversion;
}

} // namespace

bool CallForSliderImages::Processjson(const std::string& jsonString) {
    const std::string where = promo::feedAddress(app());
    JsonResult<Json> doc = Json::parse(jsonString);
    // The comma operator logs first and then makes false the returned value.
    if (!doc) return promo::logStoppedParse(log(), where, doc.error()), false;
    jsonvale = *doc;
    JsonResult<std::string> title = doc["title"].text();
    if (!title) return promo::logStoppedParse(log(), where, title.error()), false;
    L::title = *title;
    // Replaced only once the title was read, so an unreadable document leaves the earlier lists
    // untouched.
    L::BackImageLink = promo::newTextList();
    L::BackImages = promo::newSpriteList();
    JsonResult<Json> games = doc["games"];
    JsonResult<std::size_t> count = games.size();
    if (!count) return promo::logStoppedParse(log(), where, count.error()), false;
    for (std::size_t k = 0; k < *count; ++k) {
        JsonResult<std::string> package = games[k]["packagename"].text();
        if (!package) return promo::logStoppedParse(log(), where, package.error()), false;
        // Skipped before its image is read, so this game's own entry needs none. Of three entries
        // with this game second, the images of entries 0 and 2 become positions 0 and 1.
        if (*package == CurrentAppPackageName) continue;
        JsonResult<std::string> image = games[k]["image"].text();
        if (!image) return promo::logStoppedParse(log(), where, image.error()), false;
        L::BackImageLink->push_back(*image);
    }
    // Reached only after the whole walk. A missing image in the middle leaves a partly filled
    // BackImageLink, but starts no conversion and keeps Fetched false.
    DataDone = true;
    PromoRunner::of(world()).startRoutine(convertWhenDone(this, app()));
    return true;
}

} // namespace gs
