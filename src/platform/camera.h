#pragma once
// A camera the window renders the world through, from its object's pose. The main camera is
// the first active object tagged "MainCamera" whose camera is switched on.

#include "platform/color.h"
#include "platform/describe.h"

namespace gs {

class Camera : public Behaviour {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0; // cameras draw in rising depth

    static Camera* main(World& world);

    static void describe(Describe<Camera>& d) {
        using C = Camera;
        d.fields<&C::fieldOfView, &C::nearClipPlane, &C::farClipPlane, &C::backgroundColor,
                 &C::depth>();
    }
};

} // namespace gs
