#pragma once
// A text label of the retained UI. It wraps to its rectangle's width; with `bestFit` a text
// too tall for its rectangle is set smaller, down to 60 % of `fontSize`. `alignment` places
// its lines: 0 centred, 1 left, 2 right.

#include "platform/color.h"
#include "platform/describe.h"

#include <string>

namespace gs {

class Text : public Behaviour {
public:
    std::string text;
    int fontSize = 14;
    Color color{0.2f, 0.2f, 0.2f, 1};
    bool bestFit = true;
    int alignment = 0;

    static void describe(Describe<Text>& d) {
        using C = Text;
        d.fields<&C::text, &C::fontSize, &C::color, &C::bestFit, &C::alignment>();
    }
};

} // namespace gs
