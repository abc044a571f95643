/*
 * Steps through the promotion lists held by CallForData and shows one game at a time on a panel.
 * ShowInterstitial picks the entry, showGame fills in picture, link and name, and two routines
 * wait before they slow time and reveal the close button. Each routine compares the close counter
 * it started with to the current one, so closePanel cancels them without having to stop them.
 */
#include "ads/zarnik_ads.h"

#include "platform/image.h"
#include "platform/text.h"
#include "promo/call_for_data.h"
#include "promo/promo_address.h"

namespace gs {

GS_COMPONENT(Zarnik_Ads);

namespace {
// The reason under which the promotion slows the game down (platform/time_scale.h).
constexpr const char* kTimeScaleReason = "promotion";
} // namespace

void Zarnik_Ads::describe(Describe<Zarnik_Ads>& d) {
    using C = Zarnik_Ads;
    d.fields<&C::count, &C::MainImage, &C::Name, &C::interstitialPanel, &C::CrossButton,
             &C::GameLink>()
        .operations<&C::ShowInterstitial, &C::InstallNow, &C::Cross>();
}

void Zarnik_Ads::ShowInterstitial() {
    using L = CallForData::parseJSON;
    const std::size_t games = promo::lengthOf(L::InterStitialImage);
    // Returning here leaves count untouched, so no game is skipped; it also guarantees that index
    // 0 exists for the wrap below.
    if (!CallForData::InterstitialAdsCP || games == 0) return;
    // With 3 games and count at 2, game 2 is shown and count becomes 3; the next show fails this
    // test, shows game 0 and leaves count at 1. A negative count wraps the same way.
    if (count >= 0 && static_cast<std::size_t>(count) < games) {
        // The routines test the panel only after their wait, so they can start before showGame
        // switches it on.
        startRoutine(Delay());
        startRoutine(ShowCross());
        showGame(static_cast<std::size_t>(count));
    } else {
        count = 0;
        showGame(0);
        startRoutine(ShowCross());
    }
    ++count;
}

void Zarnik_Ads::showGame(std::size_t index) {
    using L = CallForData::parseJSON;
    if (Image* image = MainImage.get())
        image->sprite = SpriteRef{"promotion " + std::to_string(index),
                                  promo::spriteAt(L::InterStitialImage, index)};
    if (GameObject* panel = interstitialPanel.get()) panel->setActive(true);
    const std::string* link = promo::textAt(L::link, index);
    // A missing link clears the field, so InstallNow can't open the page of the game shown before.
    GameLink = link ? *link : std::string();
    const std::string* name = promo::textAt(L::GameName, index);
    if (Text* text = Name.get()) text->text = name ? *name : std::string();
}

void Zarnik_Ads::InstallNow() {
    promo::openLink(app(), GameLink);
    closePanel();
}

void Zarnik_Ads::Cross() {
    closePanel();
}

void Zarnik_Ads::closePanel() {
    if (GameObject* panel = interstitialPanel.get()) panel->setActive(false);
    if (GameObject* cross = CrossButton.get()) cross->setActive(false);
    time().scales().release(kTimeScaleReason);
    // A routine still waiting could find the panel open again for a newer show. The raised number
    // tells the two apart: one that started at 4 now reads 5 and does nothing.
    ++opening_;
}

bool Zarnik_Ads::stillOnShow(unsigned opening) const {
    GameObject* panel = interstitialPanel.get();
    return opening == opening_ && panel && panel->activeSelf();
}

Routine Zarnik_Ads::Delay() {
    const unsigned opening = opening_;
    co_await WaitForSeconds{kDelaySeconds};
    if (stillOnShow(opening)) time().scales().request(kTimeScaleReason, kShowTimeScale);
}

Routine Zarnik_Ads::ShowCross() {
    const unsigned opening = opening_;
    co_await WaitForSeconds{kDelaySeconds};
    if (!stillOnShow(opening)) co_return;
    if (GameObject* cross = CrossButton.get()) cross->setActive(true);
}

// A promotion that leaves with its scene gives the game its speed back.
void Zarnik_Ads::OnDestroy() {
    time().scales().release(kTimeScaleReason);
}

} // namespace gs
