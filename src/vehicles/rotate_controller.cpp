/*
 * The turn is the pointer's x change since `startPos`, which the press sets.
 */
#include "vehicles/rotate_controller.h"

#include "platform/input.h"

namespace gs {

GS_COMPONENT(RotateController);

void RotateController::Update() {
    const Input& input = Input::of(world());
    float turn = 0;
    if (input.pointerDown()) {
        startPos = input.pointerPosition();
    } else if (input.pointerHeld()) {
        turn = input.pointerPosition().x - startPos.x;
        // Moving the start along makes each turn a difference: x of 100, 104, 110 turns 4 and then
        // 6 degrees.
        startPos = input.pointerPosition();
    } else if (input.pointerUp()) {
        startPos = {};
    }
    if (turn != 0) transform().setRotation(Quat::euler({0, turn, 0}) * transform().rotation());
}

} // namespace gs
