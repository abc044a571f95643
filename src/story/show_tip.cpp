/*
 * Update() flips a flag on the key press, and OnGUI() draws only while it is set.
 */
#include "story/show_tip.h"

#include "platform/gui.h"
#include "platform/touch_input.h"

namespace gs {

GS_COMPONENT(ShowTip);

// A 1280 x 720 screen puts the top left corner at (965, 285); the size is the same on every
// screen.
Rect ShowTip::placeOn(int screenWidth, int screenHeight) {
    return {static_cast<float>(screenWidth - 315), static_cast<float>(screenHeight - 435), 320,
            282};
}

void ShowTip::Update() {
    if (TouchInput::getKeyDown(world(), Key::H)) show = !show;
}

void ShowTip::OnGUI() {
    if (!show) return;
    Gui::of(world()).drawTexture(placeOn(app().screenWidth(), app().screenHeight()), tip);
}

} // namespace gs
