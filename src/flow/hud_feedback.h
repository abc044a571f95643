#pragma once
// What the HUD does when something happens, watched from the HUD's own widgets so no level
// script has to call it:
// - the health bar's fill drops: the screen flashes red (`Flash`, when hit flashes are on in
//   the progress store) and the loss, in health points of 100, rises and fades beside the
//   bar (`DamageNumber`, when damage numbers are on);
// - the coin count (`Coins`) grows: a coin (`FlyingCoin`) flies from the screen's middle to
//   the counter;
// - the scene starts: the screen fades in from black (`Fade`).
// Every animation runs on unscaled time, so it ends even while the game is paused.

#include "platform/behaviour.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/text.h"

namespace gs {

namespace feedback {
// Seconds each effect lasts.
inline constexpr float kFlashTime = 0.35f, kNumberTime = 0.9f, kCoinTime = 0.6f, kFadeTime = 0.5f;
inline constexpr float kFlashAlpha = 0.45f;
// How far a damage number rises over its life, in canvas units.
inline constexpr float kNumberRise = 48;
// The share of an effect left at `age` seconds of `life`: 1 at 0, falling to 0 at `life`.
float remaining(float age, float life);
// A point of a coin's flight at share t (0..1) of it: eased, bowed upwards.
Vec2 coinFlight(Vec2 from, Vec2 to, float t);
} // namespace feedback

struct HudFeedback : Behaviour {
    Ref<Image> HealthFill;
    Ref<Image> Flash;
    Ref<Text> DamageNumber;
    Ref<Text> Coins;
    Ref<RectTransform> FlyingCoin;
    Ref<Image> Fade;

    void Start();
    void Update();

    static void describe(Describe<HudFeedback>& d) {
        using C = HudFeedback;
        d.fields<&C::HealthFill, &C::Flash, &C::DamageNumber, &C::Coins, &C::FlyingCoin,
                 &C::Fade>();
    }

private:
    void watch();
    void animate(float dt);
    void launchCoin();

    float health_ = -1;
    long coins_ = -1;
    float flashAge_ = feedback::kFlashTime, numberAge_ = feedback::kNumberTime;
    float coinAge_ = feedback::kCoinTime, fadeAge_ = 0;
    Vec2 numberHome_, coinHome_, flightStart_;
};

} // namespace gs
