/*
 * convertPictures walks a list and awaits fetchSprite for each entry, so downloads run strictly
 * one at a time and sprites are appended in list order. Every failure becomes a placeholder sprite
 * instead of a gap, which keeps sprite indexes equal to address indexes. PromoRunner::of finds or
 * creates the object that carries such routines across scene loads.
 */
#include "promo/picture_conversion.h"

#include "platform/http.h"
#include "promo/promo_address.h"

namespace gs {

GS_COMPONENT(PromoRunner);

PromoRunner& PromoRunner::of(World& world) {
    auto runners = world.componentsOf<PromoRunner>();
    if (!runners.empty()) return *runners[0];
    GameObject& holder = world.createObject("PromoRunner");
    world.dontDestroyOnLoad(holder);
    return holder.addComponent<PromoRunner>();
}

namespace promo {
namespace {

std::shared_ptr<Texture> etc1Texture(Pictures& pictures, const HttpResult& answer,
                                     const std::string& url) {
    auto texture = std::make_shared<Texture>();
    if (answer.ok()) {
        texture->format = std::string(kTextureETC1RGB4);
        pictures.load(*texture, answer.body, url);
    } else {
        texture = pictures.placeholder(url, answer.error);
        // The placeholder gets the same label, so callers see one format whether or not the
        // download worked.
        texture->format = std::string(kTextureETC1RGB4);
    }
    return texture;
}

// A missing entry is an empty address, which is not fetched.
std::string addressAt(const TextList& addresses, std::size_t index) {
    const std::string* address = textAt(addresses, index);
    return address ? *address : std::string();
}

} // namespace

// The address is taken by value because the routine still needs it after suspending; `out` is a
// reference and must outlive the routine.
Routine fetchSprite(Application& app, std::string url, PictureStyle style,
                    std::shared_ptr<const Sprite>& out) {
    std::shared_ptr<Texture> texture;
    if (!usableAddress(url)) {
        texture = app.pictures().placeholder(url, "not an http or https address");
        if (style.etc1) texture->format = std::string(kTextureETC1RGB4);
    } else {
        HttpResult answer = co_await app.http().get(url);
        texture =
            style.etc1 ? etc1Texture(app.pictures(), answer, url) : answer.texture(app.pictures());
    }
    out = std::make_shared<const Sprite>(Sprite::whole(std::move(texture), style.pivot, 100));
}

Routine convertPictures(Application& app, const TextList& addresses, const TextList& bound,
                        SpriteList& sprites, PictureStyle style, std::function<void()> done) {
    // A later parse replaces the lists and starts conversions of its own; this walk then
    // stops, so that no sprite of the old document lands in the new lists.
    const SpriteList mine = sprites;
    for (std::size_t index = 0;; ++index) {
        if (!mine || sprites != mine) co_return;
        // `bound` sets the length, not `addresses`: with three bound entries and two addresses,
        // the third turns into an empty address and so a placeholder.
        if (index >= lengthOf(bound)) break;
        std::shared_ptr<const Sprite> sprite;
        co_await fetchSprite(app, addressAt(addresses, index), style, sprite);
        // The lists may have been replaced during the download, so the check is repeated before
        // appending.
        if (sprites != mine) co_return;
        mine->push_back(std::move(sprite));
    }
    if (done) done();
}

} // namespace promo
} // namespace gs
