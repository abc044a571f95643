/*
 * Turns presses of the controls into button taps. Fire offers its tap down the list until a button
 * takes it, while a power first picks its button by place and taps that one alone.
 */
#include "flow/control_buttons.h"

#include "platform/input.h"
#include "platform/world.h"

namespace gs {

GS_COMPONENT(ControlButtons);

namespace {

void tapFirstTaking(const std::vector<Ref<Button>>& buttons) {
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.get(); button && button->tap()) return;
}

// The n-th button on show (its object active, the button switched on), or nullptr.
Button* shown(const std::vector<Ref<Button>>& buttons, std::size_t n) {
    for (const Ref<Button>& b : buttons) {
        Button* button = b.get();
        if (!button || !button->isActiveAndEnabled()) continue;
        // Counts only buttons on show: with the first of three hidden, n = 0 gives the second.
        if (n == 0) return button;
        --n;
    }
    return nullptr;
}

} // namespace

void ControlButtons::Update() {
    const Controls& c = Input::of(world()).controls();
    if (c.fire.pressed) tapFirstTaking(fire);
    for (std::size_t i = 0; i < c.powers.size(); ++i)
        if (c.powers[i].pressed)
            if (Button* button = shown(powers, i)) button->tap();
}

} // namespace gs
