#pragma once
// The character kit's camera rig for the robot: after the frame's updates it moves its object
// to the target's position plus `offset` (x right, y up, z forward of the camera's own heading)
// and looks at the target `lookHeight` above its feet. `smoothing` is how fast it closes the
// gap, per second (0 snaps). Without a target it follows the first active object tagged
// "Player". Switched off, it stays where it is.
//
// The heading is the camera's own, not the target's: it starts behind the target (when first
// following it, and when switched back on) and then turns only by the controls' `look` (x turns
// right, y looks up) at up to `orbitSpeed` degrees per second, so a body that turns to walk
// sideways does not drag the camera round with it. `look` y tilts the orbit by a pitch kept
// within `minPitch` .. `maxPitch` degrees (positive raises the camera over the offset's own
// slope). While the target walks (moves, whichever way it faces) within `followArc` degrees
// of straight away from the camera and no look is given, the heading eases behind it at `yawFollow`
// per second (0 never).

#include "platform/describe.h"

namespace gs {

class RobotFollowCamera : public Behaviour {
public:
    Ref<GameObject> target;
    Vec3 offset{0, 2.5f, -5};
    float lookHeight = 1.5f;
    float smoothing = 0;
    float orbitSpeed = 120; // degrees per second at a full look
    float minPitch = -20;
    float maxPitch = 40;
    float yawFollow = 0;
    float followArc = 30;

    // The object followed now (the target, or the player), or nullptr.
    GameObject* followed() const;
    // The camera's heading and orbit pitch, in degrees, once it follows something.
    bool hasHeading() const { return started_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void OnEnable() { started_ = false; }
    void LateUpdate();

    static void describe(Describe<RobotFollowCamera>& d) {
        using C = RobotFollowCamera;
        d.fields<&C::target, &C::offset, &C::lookHeight, &C::smoothing, &C::orbitSpeed,
                 &C::minPitch, &C::maxPitch, &C::yawFollow, &C::followArc>();
    }

private:
    void orbit(GameObject& followed, float dt);
    Vec3 wantedPosition(Vec3 at) const;

    Ref<GameObject> following_;
    Vec3 lastAt_;
    bool started_ = false;
    float yaw_ = 0;
    float pitch_ = 0;
};

} // namespace gs
