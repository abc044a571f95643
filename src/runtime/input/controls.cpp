/*
 * Derives button edges by comparing held states with those of earlier controls: up then down gives
 * pressed, down then up gives released.
 */
#include "platform/controls.h"

namespace gs {

namespace {
void edge(ControlButton& now, const ControlButton& before) {
    now.pressed = now.held && !before.held;
    now.released = !now.held && before.held;
}
} // namespace

void Controls::edgesFrom(const Controls& before) {
    edge(jump, before.jump);
    edge(fire, before.fire);
    edge(sprint, before.sprint);
    for (std::size_t i = 0; i < kPowerButtons; ++i)
        edge(powers[i], before.powers[i]);
}

} // namespace gs
