/*
 * Counts presses for buttons that hide themselves: the third press hides the button and sets the
 * count back to 0.
 */
#include "story/click.h"

#include "flow/scene_objects.h"

namespace gs {

GS_COMPONENT(click);
GS_COMPONENT(click1);
GS_COMPONENT(click2);

namespace {
constexpr int kPressesToHide = 3;
} // namespace

void countPress(int& presses, const Ref<GameObject>& button) {
    if (++presses < kPressesToHide) return;
    scene::setActive(button, false);
    presses = 0;
}

} // namespace gs
