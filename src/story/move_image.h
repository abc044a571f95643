#pragma once
// Glides a UI element's anchored position towards `destinationPosition` (x and y) at `speed`
// units per second and resizes it towards `size` at `scalingSpeed` units per second, each
// while switched on. Each stops exactly on its goal and stays there.

#include "platform/behaviour.h"

namespace gs {

struct MoveImage : Behaviour {
    bool onMoving = false;
    bool onScaling = false;
    Vec3 destinationPosition{0, 0, 0};
    Vec2 size{100, 100};
    float speed = 5;
    float scalingSpeed = 5;

    void Update();

    // `from` moved towards `to` by at most `maxStep`, landing on `to` when it is that close.
    static Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);

    static void describe(Describe<MoveImage>& d) {
        using C = MoveImage;
        d.fields<&C::onMoving, &C::onScaling, &C::destinationPosition, &C::size, &C::speed,
                 &C::scalingSpeed>();
    }
};

} // namespace gs
