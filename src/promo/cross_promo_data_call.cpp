/*
 * Loads the promotion pictures as a chain in which each conversion's completion starts the next
 * step. Awake starts the download unless Fetched is set, Processjson checks and stores the
 * document in jsonvale, and ProcessDataForSlider, ProcessDataForIcon and
 * ProcessDataForIntersstitial each pull their texts from it through collect. The conversions run
 * on the PromoRunner and write to static lists, while the steps between them need the living
 * component for jsonvale and the panels. Fetched depends on the first step only, so a stop in a
 * later one does not cause a new download.
 */
#include "promo/cross_promo_data_call.h"

#include "platform/http.h"
#include "platform/log.h"
#include "promo/picture_conversion.h"
#include "promo/promo_address.h"
#include "promo/promo_document.h"

namespace gs {

using L = CrossPromoDataCall::parseJSON;

bool CrossPromoDataCall::Fetched = false;
bool CrossPromoDataCall::InterstitialAdsCP = false;
std::string L::title;
promo::TextList L::icon;
promo::TextList L::GameName;
promo::TextList L::link;
promo::SpriteList L::IconImages;
promo::SpriteList L::BackImages;
promo::SpriteList L::InterStitialImage;
promo::TextList L::BackImageLink;
promo::TextList L::InterStitialLink;

GS_STATIC(CrossPromoDataCall, Fetched);
GS_STATIC(CrossPromoDataCall, InterstitialAdsCP);
namespace {
[[maybe_unused]] const bool listsRegistered =
    detail::registerStatic("CrossPromoDataCall.parseJSON", "title", &L::title) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "icon", &L::icon) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "GameName", &L::GameName) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "link", &L::link) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "IconImages", &L::IconImages) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "BackImages", &L::BackImages) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "InterStitialImage",
                           &L::InterStitialImage) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "BackImageLink", &L::BackImageLink) &&
    detail::registerStatic("CrossPromoDataCall.parseJSON", "InterStitialLink",
                           &L::InterStitialLink);
} // namespace
GS_COMPONENT(CrossPromoDataCall);

void CrossPromoDataCall::describe(Describe<CrossPromoDataCall>& d) {
    using C = CrossPromoDataCall;
    d.fields<&C::CPShort, &C::JSONHandler, &C::CrossPromotionScroller, &C::CurrentAppPackageName>();
}

void CrossPromoDataCall::Awake() {
    if (Fetched) {
        promo::setPanel(CPShort, true);
        promo::setPanel(CrossPromotionScroller, true);
        promo::enableStripBuilder(JSONHandler);
    } else {
        startRoutine(FetchData());
    }
    // Made whether or not a download was started. collect appends to this icon list, and the
    // conversions fill the three sprite lists made here; the steps replace link, GameName,
    // BackImageLink and InterStitialLink with lists of their own.
    L::icon = promo::newTextList();
    L::GameName = promo::newTextList();
    L::link = promo::newTextList();
    L::IconImages = promo::newSpriteList();
    L::BackImages = promo::newSpriteList();
    L::InterStitialImage = promo::newSpriteList();
    L::BackImageLink = promo::newTextList();
    L::InterStitialLink = promo::newTextList();
}

Routine CrossPromoDataCall::FetchData() {
    HttpResult answer = co_await app().http().get(promo::feedAddress(app()));
    if (!answer.ok()) {
        log().error("ERROR: " + answer.error);
        promo::setPanel(CPShort, false);
        promo::setPanel(CrossPromotionScroller, false);
        co_return;
    }
    // True means that the banner conversion was started, not that any picture is ready.
    if (Processjson(answer.body)) Fetched = true;
}

bool CrossPromoDataCall::Processjson(const std::string& jsonString) {
    // Emptied first, so that after a failed read no step can work on the previous document.
    jsonvale = Json();
    JsonResult<Json> doc = Json::parse(jsonString);
    JsonResult<std::string> title = doc["title"].text();
    // A failed parse is not tested separately: it is expected to show up as a failed title. The
    // second test asks whether the size could be read, not whether it is zero, so an empty games
    // list passes and the chain runs with empty lists.
    if (!title || !doc["games"].size()) {
        const std::string problem = !title ? title.error() : doc["games"].size().error();
        promo::logStoppedParse(log(), promo::feedAddress(app()), problem);
        return false;
    }
    jsonvale = *doc;
    L::title = *title;
    return ProcessDataForSlider();
}

// Walks the stored document once per key. Entries before a failed one have already been appended
// when it returns false, so callers that must not keep a partial list pass a fresh one.
bool CrossPromoDataCall::collect(const char* key, const promo::TextList& list) {
    JsonResult<Json> games = jsonvale["games"];
    // An unreadable games value counts as 0 entries and gives true with nothing appended;
    // Processjson has ruled that case out beforehand.
    const std::size_t count = games.size().valueOr(0);
    for (std::size_t k = 0; k < count; ++k) {
        JsonResult<std::string> package = games[k]["packagename"].text();
        JsonResult<std::string> value = games[k][key].text();
        // The package is tested first because it is dereferenced next. The key may be missing in
        // this game's own entry: without an icon there, the walk goes on, while the same gap in
        // another game stops it.
        if (!package || (*package != CurrentAppPackageName && !value)) {
            promo::logStoppedParse(log(), promo::feedAddress(app()),
                                   !package ? package.error() : value.error());
            return false;
        }
        // A null list is tolerated: the texts are still checked but not stored.
        if (*package != CurrentAppPackageName && list) list->push_back(*value);
    }
    return true;
}

// Each list's pictures are converted on the promotion runner, so the chain goes on after the
// scene has gone; the next step runs only while this loader still exists.
bool CrossPromoDataCall::ProcessDataForSlider() {
    // Both keys are read into local lists first, so the static lists change together or not at
    // all. If the images are complete but one linkofgame is missing, BackImageLink and link keep
    // their earlier contents.
    promo::TextList images = promo::newTextList(), links = promo::newTextList();
    if (!collect("image", images) || !collect("linkofgame", links)) return false;
    L::BackImageLink = images;
    L::link = links;
    Ref<CrossPromoDataCall> self = this;
    PromoRunner::of(world()).startRoutine(promo::convertPictures(
        app(), L::BackImageLink, L::BackImageLink, L::BackImages, promo::kLoaderPictures, [self] {
            // The runner may finish after the scene has gone; the pictures are then converted, but
            // the chain ends here because the next step needs jsonvale.
            if (!self) return;
            promo::setPanel(self->CrossPromotionScroller, true);
            promo::enableStripBuilder(self->JSONHandler);
            self->ProcessDataForIcon();
        }));
    return true;
}

void CrossPromoDataCall::ProcessDataForIcon() {
    // Appends straight to the list made in Awake. If an icon is missing, the chain stops: this
    // loader does not switch CPShort on and the full-screen step does not run.
    if (!collect("icon", L::icon)) return;
    Ref<CrossPromoDataCall> self = this;
    // icon and link both hold one text per other game, so position k means the same game in each.
    PromoRunner::of(world()).startRoutine(promo::convertPictures(
        app(), L::icon, L::link, L::IconImages, promo::kLoaderPictures, [self] {
            if (!self) return;
            promo::setPanel(self->CPShort, true);
            self->ProcessDataForIntersstitial();
        }));
}

void CrossPromoDataCall::ProcessDataForIntersstitial() {
    // Fresh lists again, so pictures and names are published as a pair of equal length or not at
    // all.
    promo::TextList pictures = promo::newTextList(), names = promo::newTextList();
    if (!collect("fullimage", pictures) || !collect("GameName", names)) return;
    L::InterStitialLink = pictures;
    L::GameName = names;
    log().info("ConvertTospriteBackImage");
    // The last link of the chain needs no Ref to the loader: its completion sets only a static
    // flag, so it works after the component has gone.
    PromoRunner::of(world()).startRoutine(promo::convertPictures(
        app(), L::InterStitialLink, L::InterStitialLink, L::InterStitialImage,
        promo::kLoaderPictures, [] { CrossPromoDataCall::InterstitialAdsCP = true; }));
}

} // namespace gs
