#pragma once
// A directional light shining along its object's forward axis.

#include "platform/color.h"
#include "platform/describe.h"

namespace gs {

class Light : public Behaviour {
public:
    Color color;
    float intensity = 1;

    static void describe(Describe<Light>& d) { d.fields<&Light::color, &Light::intensity>(); }
};

} // namespace gs
