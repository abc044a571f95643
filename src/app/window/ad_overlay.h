#pragma once
// The simulated ad networks drawn over the game. Banners on screen are grey placeholders at
// their sizes and places in canvas units (320 x 50 at the top centre, 300 x 250 in the
// bottom-left corner), kept inside the safe area: the screen less `safeInsets`. A full-screen
// ad on show covers the window with its title, the seconds left and a close control in the
// top-right corner; while it is up the pointer reaches the ad only, as on a phone.

#include "app/window/ui_metrics.h"
#include "platform/ad_networks.h"
#include "platform/rect.h"
#include "render/draw_list.h"

#include <memory>

namespace gs::render {
struct InputEvent;
}

namespace gs {

struct AdSimulation;
class UiPainter;

// Screen edges the ads keep clear of, in canvas units (a phone's notch or rounded corners).
struct SafeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class AdOverlay {
public:
    // Seconds a full-screen ad stays on show in the window.
    static constexpr double kShowSeconds = 5;

    // Full-screen ads of `ads` stay on show for kShowSeconds from now on.
    explicit AdOverlay(std::shared_ptr<AdSimulation> ads, SafeInsets safeInsets = {});

    // Where a banner of that size and position sits on the world's screen (bottom-left origin).
    Rect bannerRect(AdSize size, AdPosition position, const UiMetrics& metrics) const;
    // The close control of a full-screen ad, on the world's screen.
    Rect closeRect(const UiMetrics& metrics) const;

    void paint(const UiMetrics& metrics, UiPainter& painter, render::UiList& out) const;
    // True when the event belongs to the overlay and the world must not see it: a pointer
    // event while a full-screen ad is on show. A press on its close control closes the ad.
    bool takes(const render::InputEvent& event, const UiMetrics& metrics);

private:
    Rect safeArea(const UiMetrics& metrics) const;
    void paintFullScreen(const UiMetrics& metrics, UiPainter& painter, render::UiList& out) const;

    std::shared_ptr<AdSimulation> ads_;
    SafeInsets insets_;
};

} // namespace gs
