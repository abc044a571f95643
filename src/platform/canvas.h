#pragma once
// The root of a retained UI tree: it covers the whole screen, and its widgets are drawn and
// hit in its sorting order (higher on top), then in hierarchy order (later on top).

#include "platform/describe.h"

namespace gs {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    static void describe(Describe<Canvas>& d) { d.fields<&Canvas::sortingOrder>(); }
};

} // namespace gs
