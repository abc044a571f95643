/*
 * Start launches an endless routine, and each tick copies one sprite and its link out of the
 * shared lists that CallForData fills. A tap opens whatever link the last completed tick stored. A
 * tick that returns early leaves count and CurrenLink alone, so the same position is tried again
 * two seconds later.
 */
#include "promo/json_convert.h"

#include "platform/image.h"
#include "promo/call_for_data.h"
#include "promo/promo_address.h"

namespace gs {

GS_COMPONENT(JsonConvert);

void JsonConvert::describe(Describe<JsonConvert>& d) {
    using C = JsonConvert;
    d.fields<&C::count, &C::CurrenLink>().operations<&C::CrossPromotionClick>();
}

void JsonConvert::Start() {
    startRoutine(LoadOthers());
}

Routine JsonConvert::LoadOthers() {
    for (;;) {
        co_await WaitForSeconds{2};
        tick();
    }
}

// Changes nothing while the icons are not converted that far or no button is on show.
void JsonConvert::tick() {
    using L = CallForData::parseJSON;
    if (!L::icon || count < 0) return;
    const auto at = static_cast<std::size_t>(count);
    if (at >= L::icon->size()) return;
    auto sprite = promo::spriteAt(L::IconImages, at);
    GameObject* button = world().findWithTag("CPButton");
    if (!sprite || !button) return;
    if (auto* image = button->getComponent<Image>())
        image->sprite = SpriteRef{"promotion icon " + std::to_string(at), sprite};
    const std::string* link = promo::textAt(L::link, at);
    // An icon without a link clears the previous one, so a tap never opens another icon's page.
    CurrenLink = link ? *link : std::string();
    count = at + 1 == L::icon->size() ? 0 : count + 1;
}

void JsonConvert::CrossPromotionClick() {
    if (!CurrenLink.empty()) promo::openLink(app(), CurrenLink);
}

void JsonConvert::NAVIG(const std::string& name) {
    world().loadScene(name);
}

} // namespace gs
