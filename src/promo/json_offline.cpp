/*
 * Runs as a chain of routines, each starting the next: Awake, the download in getData, the parse,
 * one loadCrossPromotion per icon, then populateData. They hand the document on through parsejson,
 * while count walks the icons being loaded and countlocal the icons being shown. Nothing after the
 * parse starts when the download fails, a key is missing or the games list is empty.
 */
#include "promo/json_offline.h"

#include "platform/http.h"
#include "platform/image.h"
#include "promo/picture_conversion.h"
#include "promo/promo_address.h"
#include "promo/promo_document.h"

namespace gs {

GS_COMPONENT(JsonOffline);

void JsonOffline::describe(Describe<JsonOffline>& d) {
    using C = JsonOffline;
    d.fields<&C::count, &C::countlocal, &C::DataLoaded>().operations<&C::CrossPromotionClick>();
}

void JsonOffline::Awake() {
    if (!app().network().reachable())
        startRoutine(CheckForData());
    else
        startLoad();
}

void JsonOffline::startLoad() {
    startRoutine(getData());
    // Set as soon as the load is started, before any answer has come, so it says nothing about
    // success.
    DataLoaded = true;
}

Routine JsonOffline::CheckForData() {
    co_await WaitForSeconds{2};
    if (!app().network().reachable()) co_return;
    if (!DataLoaded) startLoad();
}

Routine JsonOffline::getData() {
    co_await WaitForSeconds{1};
    HttpResult answer = co_await app().http().get(app().settings().promotion.secondaryDocument);
    if (!answer.ok()) {
        log().error("ERROR: " + answer.error);
        co_return;
    }
    Processjson(answer.body);
}

// Any missing key stops the parse with nothing shown; an entry's icon and link are read
// before either is appended, so the lists stay aligned.
void JsonOffline::Processjson(const std::string& jsonString) {
    const std::string& where = app().settings().promotion.secondaryDocument;
    JsonResult<Json> doc = Json::parse(jsonString);
    if (!doc) return promo::logStoppedParse(log(), where, doc.error());
    // Published before its fields are read. A stop at the title leaves the lists null, which
    // textAt and spriteAt treat as empty.
    parsejson = std::make_shared<parseJSON1>();
    JsonResult<std::string> title = doc["title"].text();
    if (!title) return promo::logStoppedParse(log(), where, title.error());
    parsejson->title = *title;
    parsejson->icon = promo::newTextList();
    parsejson->link = promo::newTextList();
    parsejson->sprite = promo::newSpriteList();
    JsonResult<Json> games = doc["games"];
    JsonResult<std::size_t> count_ = games.size();
    if (!count_) return promo::logStoppedParse(log(), where, count_.error());
    for (std::size_t k = 0; k < *count_; ++k) {
        JsonResult<std::string> icon = games[k]["icon"].text();
        JsonResult<std::string> link = games[k]["linkofgame"].text();
        if (!icon) return promo::logStoppedParse(log(), where, icon.error());
        if (!link) return promo::logStoppedParse(log(), where, link.error());
        parsejson->icon->push_back(*icon);
        parsejson->link->push_back(*link);
    }
    if (!parsejson->icon->empty()) startRoutine(loadCrossPromotion());
}

Routine JsonOffline::loadCrossPromotion() {
    // Holding the document here keeps it alive across the waits and ties address and sprite to the
    // same parse, even if parsejson is replaced meanwhile.
    std::shared_ptr<parseJSON1> document = parsejson;
    co_await WaitForSeconds{0.5};
    const std::string* address = promo::textAt(document->icon, static_cast<std::size_t>(count));
    if (!address) co_return;
    std::shared_ptr<const Sprite> sprite;
    co_await promo::fetchSprite(app(), *address, promo::kLoaderPictures, sprite);
    // Each step appends exactly one entry, so sprite k belongs to icon k and link k.
    document->sprite->push_back(std::move(sprite));
    // With three icons, count goes 0, 1, 2; at 2 the test 2 + 1 < 3 fails and the button is filled
    // instead.
    if (static_cast<std::size_t>(count) + 1 < document->icon->size()) {
        ++count;
        startRoutine(loadCrossPromotion());
    } else {
        startRoutine(populateData());
    }
}

Routine JsonOffline::populateData() {
    co_await WaitForSeconds{3};
    GameObject* button = world().findWithTag("CPButton");
    if (!button || !parsejson || countlocal < 0) co_return;
    auto sprite = promo::spriteAt(parsejson->sprite, static_cast<std::size_t>(countlocal));
    if (!sprite) co_return;
    if (auto* image = button->getComponent<Image>())
        image->sprite = SpriteRef{"secondary promotion icon", sprite};
    ++countlocal;
}

void JsonOffline::CrossPromotionClick() {
    if (!parsejson) return;
    // populateData has already moved countlocal past the icon on show, so 1 means link 0. Before
    // an icon is shown it is still 0 and also gives link 0.
    const std::size_t at = countlocal > 0 ? static_cast<std::size_t>(countlocal - 1) : 0;
    if (const std::string* link = promo::textAt(parsejson->link, at)) promo::openLink(app(), *link);
}

} // namespace gs
