#pragma once
// A picture of the retained UI: a sprite tinted by a colour, filled from 0 to 1 (a health
// bar shows its fill), shown while the image is switched on.

#include "platform/color.h"
#include "platform/describe.h"
#include "platform/sprite.h"

namespace gs {

class Image : public Behaviour {
public:
    SpriteRef sprite;
    Color color;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    static void describe(Describe<Image>& d) {
        using C = Image;
        d.fields<&C::sprite, &C::color, &C::fillAmount_>();
    }

private:
    float fillAmount_ = 1;
};

} // namespace gs
