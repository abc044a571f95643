/*
 * Start runs one building routine, which copies the template button under the scroll content,
 * names the copy by its index, gives it a banner and attaches a tap listener. That name is the
 * only tie between a button and its link: ClickOnScrollView parses it back into an index of the
 * shared link list. If that list is still null when the routine starts, no strip is built.
 */
#include "promo/json_scroll_handler.h"

#include "platform/button.h"
#include "platform/http.h"
#include "platform/image.h"
#include "platform/ui.h"
#include "promo/call_for_data.h"
#include "promo/promo_address.h"

#include <charconv>
#include <cstdint>

namespace gs {

GS_COMPONENT(JsonScrollHandler);

void JsonScrollHandler::describe(Describe<JsonScrollHandler>& d) {
    using C = JsonScrollHandler;
    d.fields<&C::ScrollViewContent, &C::Button_instantiate, &C::Panel>()
        .operations<&C::ClickOnScrollView>();
}

void JsonScrollHandler::Start() {
    startRoutine(LoadScrollView());
}

Routine JsonScrollHandler::LoadScrollView() {
    using L = CallForData::parseJSON;
    if (!L::link || !ScrollViewContent || !Button_instantiate) co_return;
    // The listeners hold this Ref rather than a bare pointer, because a button may be tapped after
    // this component has gone.
    Ref<JsonScrollHandler> self = this;
    // Evaluated afresh on each pass, and the first missing sprite ends the strip: five banner
    // links with three sprites give buttons 0 to 2.
    for (std::size_t i = 0;
         i < promo::lengthOf(L::BackImageLink) && promo::spriteAt(L::BackImages, i); ++i) {
        if (!ScrollViewContent || !Button_instantiate) co_return;
        GameObject& copy = UiSystem::of(world()).copyInto(*Button_instantiate, *ScrollViewContent);
        copy.setName(std::to_string(i));
        // The copy may be destroyed during the wait below, so it is tested again before use.
        Ref<GameObject> button = &copy;
        // The banner is asked for again and the strip grows as each answer arrives; the
        // answer itself is not used.
        const std::string address = (*L::BackImageLink)[i];
        if (promo::usableAddress(address)) (void)co_await app().http().get(address);
        if (!button) continue;
        if (auto* image = button->getComponent<Image>())
            image->sprite = SpriteRef{"promotion banner " + std::to_string(i),
                                      promo::spriteAt(L::BackImages, i)};
        if (auto* tap = button->getComponent<Button>())
            tap->addListener([self] {
                if (self) self->ClickOnScrollView();
            });
        if (i == 0 && Panel) Panel->setActive(true);
    }
}

// The tapped button's name is its index in the shared lists; a name that is no index of a
// store link opens nothing.
void JsonScrollHandler::ClickOnScrollView() {
    const GameObject* tapped = UiSystem::of(world()).selected();
    if (!tapped) return;
    const std::string& name = tapped->name();
    std::int16_t k = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), k);
    // The whole name must be a number in range: "12" passes, while "12a" leaves text over and
    // "40000" overflows the 16-bit index.
    if (ec != std::errc() || end != name.data() + name.size() || k < 0) return;
    if (const std::string* link =
            promo::textAt(CallForData::parseJSON::link, static_cast<std::size_t>(k)))
        promo::openLink(app(), *link);
}

} // namespace gs
