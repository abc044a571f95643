#include "app/window/ui_metrics.h"

#include <algorithm>
#include <cmath>

namespace gs {

UiMetrics UiMetrics::forWindow(int pixelWidth, int pixelHeight,
                               const render::CanvasScaler& scaler) {
    UiMetrics m;
    m.pixelWidth = std::max(pixelWidth, 1);
    m.pixelHeight = std::max(pixelHeight, 1);
    float s = scaler.scale(m.pixelWidth, m.pixelHeight);
    if (!(s > 0)) s = 1;
    // Whole canvas units, so the world's screen size is exact; the scale per axis then maps
    // that screen onto every pixel of the window.
    m.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.pixelWidth) / s)));
    m.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.pixelHeight) / s)));
    m.scaleX = static_cast<float>(m.pixelWidth) / static_cast<float>(m.width);
    m.scaleY = static_cast<float>(m.pixelHeight) / static_cast<float>(m.height);
    return m;
}

render::PixelRect UiMetrics::toPixels(const Rect& r) const {
    return {r.x * scaleX, (static_cast<float>(height) - (r.y + r.height)) * scaleY,
            r.width * scaleX, r.height * scaleY};
}

render::PixelRect UiMetrics::guiToPixels(const Rect& r) const {
    return {r.x * scaleX, r.y * scaleY, r.width * scaleX, r.height * scaleY};
}

Vec2 UiMetrics::toScreen(float pixelX, float pixelY) const {
    return {pixelX / scaleX, static_cast<float>(height) - pixelY / scaleY};
}

} // namespace gs
