#pragma once
// Turns the object about the world's vertical axis by dragging the pointer: one pixel of
// horizontal drag is one degree. The turn is taken once per frame, from the pointer's press,
// hold and release of that frame, so it follows the drag whatever the number of physics
// steps the frame holds (none at a high frame rate, several at a low one).

#include "platform/behaviour.h"

namespace gs {

struct RotateController : Behaviour {
    Vec2 startPos;

    void Update();

    static void describe(Describe<RotateController>& d) { d.fields<&RotateController::startPos>(); }
};

} // namespace gs
