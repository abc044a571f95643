/*
 * Compares the health fill and the coin count with the values of the frame before and turns
 * changes into timed effects. watch() starts an effect by setting its age to 0, and animate()
 * advances the ages and draws each widget from its age. Ages begin at the end of their life, so
 * nothing plays unasked, except the fade, which begins at 0. Start must note the home positions
 * before the first animate(), which places the widgets by them.
 */
#include "flow/hud_feedback.h"

#include "flow/feedback_settings.h"
#include "platform/application.h"
#include "platform/object.h"
#include "platform/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace gs {

GS_COMPONENT(HudFeedback);

namespace feedback {

float remaining(float age, float life) {
    if (life <= 0) return 0;
    return std::clamp(1 - age / life, 0.0f, 1.0f);
}

Vec2 coinFlight(Vec2 from, Vec2 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends: a quarter of the time covers 0.0625 * 2.5, about 0.16 of the way.
    float eased = t * t * (3 - 2 * t);
    constexpr float kBow = 80; // canvas units above the straight line at mid-flight
    Vec2 p = from + (to - from) * eased;
    // The bow is 0 at both ends, so the flight still starts and lands on its points; at t = 0.25
    // it is 80 * 0.75 = 60.
    p.y += kBow * 4 * t * (1 - t);
    return p;
}

} // namespace feedback

namespace {

// The number a counter shows, or -1 when it shows none.
long shownNumber(const Text& text) {
    long value = -1;
    const char* end = text.text.data() + text.text.size();
    auto [ptr, ec] = std::from_chars(text.text.data(), end, value);
    // The whole text must be a number: "120" gives 120, but "120 x" or an empty text gives -1.
    return ec == std::errc{} && ptr == end ? value : -1;
}

void setAlpha(Image* image, float alpha) {
    if (!image) return;
    image->color.a = alpha;
    image->setEnabled(alpha > 0);
}

} // namespace

void HudFeedback::Start() {
    if (DamageNumber)
        if (auto* rect = DamageNumber->getComponent<RectTransform>())
            numberHome_ = rect->anchoredPosition;
    if (FlyingCoin) coinHome_ = FlyingCoin->anchoredPosition;
    if (HealthFill) health_ = HealthFill->fillAmount();
    if (Coins) coins_ = shownNumber(*Coins);
    // A step of no time puts the widgets in their first state: the fade full, the others hidden.
    animate(0);
}

void HudFeedback::Update() {
    watch();
    animate(time().unscaledDeltaTime());
}

void HudFeedback::watch() {
    if (HealthFill) {
        float now = HealthFill->fillAmount();
        // A negative `health_` means no reading yet, and the margin ignores float noise.
        if (health_ >= 0 && now < health_ - 0.001f) {
            if (feedback::flashesOn(app().prefs())) flashAge_ = 0;
            if (feedback::numbersOn(app().prefs())) numberAge_ = 0;
            // A fall from 0.80 to 0.65 shows "-15"; a loss that rounds to 0 shows "-1".
            if (DamageNumber)
                DamageNumber->text =
                    "-" + std::to_string(std::max(1L, std::lround((health_ - now) * 100)));
        }
        health_ = now;
    }
    if (Coins) {
        long now = shownNumber(*Coins);
        // The first readable count is only noted, and a falling count launches nothing.
        if (coins_ >= 0 && now > coins_) launchCoin();
        if (now >= 0) coins_ = now;
    }
}

void HudFeedback::animate(float dt) {
    using namespace feedback;
    flashAge_ += dt;
    numberAge_ += dt;
    coinAge_ += dt;
    fadeAge_ += dt;
    setAlpha(Flash.get(), kFlashAlpha * remaining(flashAge_, kFlashTime));
    setAlpha(Fade.get(), remaining(fadeAge_, kFadeTime));
    if (Text* number = DamageNumber.get()) {
        float left = remaining(numberAge_, kNumberTime);
        number->color.a = left;
        number->setEnabled(left > 0);
        if (auto* rect = number->getComponent<RectTransform>())
            rect->anchoredPosition = numberHome_ + Vec2{0, kNumberRise * (1 - left)};
    }
    if (RectTransform* coin = FlyingCoin.get()) {
        bool flying = coinAge_ < kCoinTime;
        if (auto* image = coin->getComponent<Image>()) image->setEnabled(flying);
        coin->anchoredPosition =
            flying ? coinFlight(flightStart_, coinHome_, coinAge_ / kCoinTime) : coinHome_;
    }
}

void HudFeedback::launchCoin() {
    coinAge_ = 0;
    RectTransform* coin = FlyingCoin.get();
    if (!coin) return;
    // The flight starts from the screen's middle and ends at the coin's place by the counter.
    coin->anchoredPosition = coinHome_;
    Vec2 middle{static_cast<float>(app().screenWidth()) / 2,
                static_cast<float>(app().screenHeight()) / 2};
    // The coin was put home first so that its rectangle gives the home's place on screen; the
    // distance from there to the middle is added to the home position.
    flightStart_ = coinHome_ + (middle - coin->screenRect().center());
}

} // namespace gs
