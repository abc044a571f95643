/*
 * Each frame, position and size are stepped separately through one helper that shortens the gap to
 * at most the allowed step, so both change along a straight line.
 */
#include "story/move_image.h"

#include "platform/rect_transform.h"

#include <cmath>

namespace gs {

GS_COMPONENT(MoveImage);

Vec2 MoveImage::moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 gap = to - from;
    float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    // The zero test matters when maxStep is negative: without it, equal points would reach the
    // division below with a distance of 0.
    if (distance <= maxStep || distance == 0) return to;
    return from + gap * (maxStep / distance);
}

void MoveImage::Update() {
    auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    float dt = time().deltaTime();
    if (onMoving)
        rect->anchoredPosition = moveTowards(
            rect->anchoredPosition, {destinationPosition.x, destinationPosition.y}, speed * dt);
    if (onScaling) rect->sizeDelta = moveTowards(rect->sizeDelta, size, scalingSpeed * dt);
}

} // namespace gs
