/*
 * Draws the simulated ads over the game and holds back pointer events while a full-screen ad is
 * up. No ad state is kept here: paint() and takes() read the shared AdSimulation on each call, and
 * a press on the close control changes it through closeFullScreen(). Places are worked out in
 * canvas units and turned into pixels only for drawing. closeRect() serves both the drawing and
 * the press test, so the two cannot drift apart.
 */
#include "app/window/ad_overlay.h"

#include "app/window/ui_painter.h"
#include "render/input_event.h"
#include "services/simulated_ads.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gs {
namespace {

constexpr float kCloseSize = 64;   // canvas units
constexpr float kCloseMargin = 16; // from the safe area's top-right corner
constexpr float kTitleSize = 48;   // canvas units of text
constexpr float kLineSize = 28;

Vec2 sizeOf(AdSize size) {
    return size == AdSize::Banner ? Vec2{320, 50} : Vec2{300, 250};
}

bool isPointer(render::InputKind kind) {
    using K = render::InputKind;
    return kind == K::MouseDown || kind == K::MouseUp || kind == K::MouseMove ||
           kind == K::MouseWheel || kind == K::FingerDown || kind == K::FingerMove ||
           kind == K::FingerUp;
}

bool isPress(render::InputKind kind) {
    return kind == render::InputKind::MouseDown || kind == render::InputKind::FingerDown;
}

} // namespace

AdOverlay::AdOverlay(std::shared_ptr<AdSimulation> ads, SafeInsets safeInsets)
    : ads_(std::move(ads)), insets_(safeInsets) {
    ads_->showSeconds = kShowSeconds;
}

Rect AdOverlay::safeArea(const UiMetrics& m) const {
    const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
    // Insets wider than the screen give a size of 0 rather than a negative one.
    return {insets_.left, insets_.bottom, std::max(0.0f, w - insets_.left - insets_.right),
            std::max(0.0f, h - insets_.bottom - insets_.top)};
}

Rect AdOverlay::bannerRect(AdSize size, AdPosition position, const UiMetrics& m) const {
    const Rect safe = safeArea(m);
    const Vec2 s = sizeOf(size);
    if (position == AdPosition::BottomLeft) return {safe.x, safe.y, s.x, s.y};
    // Top centre: on a 1280 x 720 canvas without insets a 320 x 50 banner gets x = (1280 - 320) /
    // 2 = 480 and y = 720 - 50 = 670.
    return {safe.x + (safe.width - s.x) / 2, safe.y + safe.height - s.y, s.x, s.y};
}

Rect AdOverlay::closeRect(const UiMetrics& m) const {
    const Rect safe = safeArea(m);
    return {safe.x + safe.width - kCloseMargin - kCloseSize,
            safe.y + safe.height - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
}

void AdOverlay::paint(const UiMetrics& m, UiPainter& painter, render::UiList& out) const {
    for (const auto& banner : ads_->banners) {
        if (!banner->onScreen) continue;
        const Rect r = bannerRect(banner->size, banner->position, m);
        out.add({m.toPixels(r), {0.85f, 0.85f, 0.82f, 1}, {}});
        const render::PixelRect px = m.toPixels(r);
        const float text = 18 * m.scale();
        const std::string label = banner->size == AdSize::Banner ? "Ad 320 x 50" : "Ad 300 x 250";
        painter.label(label, text, {60, 60, 60, 255}, px.x + text * 0.5f, px.y + text * 0.5f, out);
    }
    // Painted last, so that it covers the banners.
    if (ads_->fullScreen) paintFullScreen(m, painter, out);
}

void AdOverlay::paintFullScreen(const UiMetrics& m, UiPainter& painter, render::UiList& out) const {
    const FullScreenAd& ad = *ads_->fullScreen;
    // The backdrop fills the whole window, not just the safe area, so the game does not show at
    // the edges.
    out.add({{0, 0, static_cast<float>(m.pixelWidth), static_cast<float>(m.pixelHeight)},
             {0.1f, 0.1f, 0.14f, 1},
             {}});
    const Rect safe = safeArea(m);
    const render::PixelRect area = m.toPixels(safe);
    const float title = kTitleSize * m.scale(), line = kLineSize * m.scale();
    painter.label(ad.title, title, {255, 255, 255, 255}, area.x + line, area.y + line, out);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over.
    const int left = std::max(0, static_cast<int>(std::ceil(ad.secondsLeft)));
    painter.label("Ad ends in " + std::to_string(left) + " s", line, {200, 200, 200, 255},
                  area.x + line, area.y + line * 2 + title, out);
    const render::PixelRect close = m.toPixels(closeRect(m));
    out.add({close, {0.85f, 0.2f, 0.2f, 1}, {}});
    painter.label("X", close.h * 0.6f, {255, 255, 255, 255}, close.x + close.w * 0.3f,
                  close.y + close.h * 0.15f, out);
}

bool AdOverlay::takes(const render::InputEvent& e, const UiMetrics& m) {
    // Events that are not from a pointer, such as keys, go on to the game even under a full-screen
    // ad.
    if (!ads_->fullScreen || !isPointer(e.kind)) return false;
    // The press that closes the ad is still taken, so it does not also act on the game beneath.
    if (isPress(e.kind) && closeRect(m).contains(m.toScreen(e.x, e.y))) ads_->closeFullScreen();
    return true;
}

} // namespace gs
