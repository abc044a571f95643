#pragma once
// Lays the active child elements of a container out in a row (or a column), in child order:
// each child's anchored position is set from its index, the children's sizes, the padding
// and the spacing. Laid out when switched on and when a copy is added through UiSystem.

#include "platform/describe.h"

namespace gs {

class LayoutGroup : public Behaviour {
public:
    bool horizontal = true; // false: a column, growing downwards
    float spacing = 0;
    float padding = 0;

    void layout();
    void OnEnable() { layout(); }

    static void describe(Describe<LayoutGroup>& d) {
        using C = LayoutGroup;
        d.fields<&C::horizontal, &C::spacing, &C::padding>().operations<&C::layout>();
    }
};

} // namespace gs
