#pragma once
// A text label of the retained UI.

#include "platform/color.h"
#include "platform/describe.h"

#include <string>

namespace gs {

class Text : public Behaviour {
public:
    std::string text;
    int fontSize = 14;
    Color color{0.2f, 0.2f, 0.2f, 1};

    static void describe(Describe<Text>& d) {
        using C = Text;
        d.fields<&C::text, &C::fontSize, &C::color>();
    }
};

} // namespace gs
