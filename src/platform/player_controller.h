#pragma once
// The character kit's player controller: the body the player walks. Every frame it reads the
// movement from the world's Controls (`move`) plus the on-screen stick (the first active
// object tagged `moveStickTag`; left out while controls are set whole), relative to the main
// camera's heading when there is one (the heading of its RobotFollowCamera once that follows
// something), and moves the body over the ground plane (y = `groundHeight`) at `moveSpeed`,
// turning it to face the way it walks. The controls' `jump` pressed leaves the ground at
// `jumpSpeed` while grounded; gravity brings it back. A dead body neither walks nor jumps. Its
// animator, if any, gets the float "Speed" and the bool "IsGrounded".
//
// Game code extends it by subclassing: OnTriggerEnter is the hook for what touches the body.

#include "platform/character_health.h"

#include <string>

namespace gs {

class PlayerController : public CharacterHealth {
public:
    float moveSpeed = 4;       // metres per second
    float turnSpeed = 720;     // degrees per second
    float jumpSpeed = 6;       // metres per second upwards at take-off
    float gravity = 20;        // metres per second squared
    float groundHeight = 0;    // y of the ground plane
    bool lockMovement = false; // no walking or jumping (animations and health go on)
    std::string moveStickTag = "JoyStick1";

    // On the ground (not jumping or falling).
    bool isGrounded() const { return grounded_; }
    // Metres per second of the last frame.
    Vec3 velocity() const { return velocity_; }
    // Movement input of the last frame, length at most 1 (x right, y forward).
    Vec2 moveInput() const { return input_; }

    void Update();
    // Something entered a trigger volume of the body; the kit does nothing with it.
    virtual void OnTriggerEnter(GameObject& /*other*/) {}

    static void describe(Describe<PlayerController>& d) {
        using C = PlayerController;
        d.base<CharacterHealth>()
            .fields<&C::moveSpeed, &C::turnSpeed, &C::jumpSpeed, &C::gravity, &C::groundHeight,
                    &C::lockMovement, &C::moveStickTag>();
    }

private:
    Vec2 readInput();
    float viewHeading();
    bool grounded_ = true;
    float verticalSpeed_ = 0;
    Vec3 velocity_;
    Vec2 input_;
};

} // namespace gs
