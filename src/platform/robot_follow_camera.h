#pragma once
// The character kit's camera rig for the robot: after the frame's updates it moves its object
// to the target's position plus `offset` (in the target's heading: x right, y up, z forward)
// and looks at the target `lookHeight` above its feet. `smoothing` is how fast it closes the
// gap, per second (0 snaps). Without a target it follows the first active object tagged
// "Player". Switched off, it stays where it is.

#include "platform/describe.h"

namespace gs {

class RobotFollowCamera : public Behaviour {
public:
    Ref<GameObject> target;
    Vec3 offset{0, 2.5f, -5};
    float lookHeight = 1.5f;
    float smoothing = 0;

    // The object followed now (the target, or the player), or nullptr.
    GameObject* followed() const;

    void LateUpdate();

    static void describe(Describe<RobotFollowCamera>& d) {
        using C = RobotFollowCamera;
        d.fields<&C::target, &C::offset, &C::lookHeight, &C::smoothing>();
    }
};

} // namespace gs
