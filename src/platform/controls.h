#pragma once
// The player's commands of one frame, free of any device: what the body controllers read.
// The world's Input fills it from the keys, the gamepad and the virtual buttons; a scenario,
// an autoplay bot or a replay sets it whole instead (Input::setControls). Recording it every
// frame, with the random seeds, is enough to replay a run.

#include "platform/math.h"

#include <array>
#include <cstddef>

namespace gs {

// A button of the controls: held, and the edges of this frame.
struct ControlButton {
    bool held = false;
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    bool operator==(const ControlButton&) const = default;
};

inline constexpr std::size_t kPowerButtons = 4;

struct Controls {
    Vec2 move;          // walking: x right, y forward, each -1 .. 1 (readers clamp the length)
    Vec2 look;          // camera: x right, y up, each -1 .. 1
    float steer = 0;    // -1 (left) .. 1 (right)
    float throttle = 0; // 0 .. 1
    float brake = 0;    // 0 .. 1: brakes, then reverses from standstill
    ControlButton jump, fire, sprint;
    std::array<ControlButton, kPowerButtons> powers;

    // Sets every button's edges from its `held` against `before` (the last frame's controls),
    // for a source that only says what is held.
    void edgesFrom(const Controls& before);

    bool operator==(const Controls&) const = default;
};

} // namespace gs
