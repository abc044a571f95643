#pragma once
// A tip drawn in the bottom right corner of the screen; the H key shows and hides it.

#include "platform/behaviour.h"
#include "platform/rect.h"
#include "platform/sprite.h"

namespace gs {

struct ShowTip : Behaviour {
    SpriteRef tip;
    bool show = true;

    void Update();
    void OnGUI();

    // Where the tip is drawn on a screen of that size (GUI pixels from the top left).
    static Rect placeOn(int screenWidth, int screenHeight);

    static void describe(Describe<ShowTip>& d) { d.fields<&ShowTip::tip, &ShowTip::show>(); }
};

} // namespace gs
