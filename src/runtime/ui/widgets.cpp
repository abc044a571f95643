// The plain widgets: canvas, text, image and their registration.

#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text.h"

#include <algorithm>

namespace gs {

GS_COMPONENT(Canvas);
GS_COMPONENT(Text);
GS_COMPONENT(Image);

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace gs
