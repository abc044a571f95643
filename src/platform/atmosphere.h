#pragma once
// How a scene's world looks around its objects: the sky's gradient (zenith, horizon and the
// ground seen below the horizon), ambient light from the sky and the ground, fog by distance
// and whether the sun (the scene's first light) casts shadows. The window uses the first
// active one; without one the sky is the camera's flat background, the ambient light is even
// and there is neither fog nor shadow.

#include "platform/color.h"
#include "platform/describe.h"

namespace gs {

class Atmosphere : public Behaviour {
public:
    Color skyZenith{0.25f, 0.45f, 0.8f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyGround{0.45f, 0.42f, 0.38f, 1};
    Color ambientSky{0.42f, 0.47f, 0.55f, 1};
    Color ambientGround{0.22f, 0.2f, 0.18f, 1};
    float fogStart = 40; // metres from the camera; no fog unless fogEnd > fogStart
    float fogEnd = 220;
    bool shadows = true;
    float shadowRange = 40; // metres around the view that shadows cover

    static void describe(Describe<Atmosphere>& d) {
        using C = Atmosphere;
        d.fields<&C::skyZenith, &C::skyHorizon, &C::skyGround, &C::ambientSky, &C::ambientGround,
                 &C::fogStart, &C::fogEnd, &C::shadows, &C::shadowRange>();
    }
};

} // namespace gs
