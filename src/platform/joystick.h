#pragma once
// An on-screen stick: an image (tagged "JoyStick1" or "JoyStick2" in scenes) whose direction
// follows a touch that began on it, with a length of at most 1, and returns to zero on
// release. While the stick's image is switched off it ignores touches and reads zero. A
// scenario may set the direction directly; it then holds until changed or touched.

#include "platform/describe.h"

namespace gs {

class Joystick : public Behaviour {
public:
    Vec2 direction() const;
    // Clamped to a length of 1.
    void setDirection(Vec2 direction);
    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }

    void Update();
    void OnDisable();

    static void describe(Describe<Joystick>& d) { d.fields<&Joystick::direction_>(); }

private:
    bool imageShown() const;
    Vec2 direction_;
    bool touching_ = false;
};

} // namespace gs
