#pragma once
// Sets text with a FontChain into an RGBA picture: each line is split into script and font
// runs, each run shaped (script and direction given to the shaper) and drawn in `colour`, and
// the runs are placed side by side on a common baseline. Lines are separated by '\n'.

#include "render/font_chain.h"
#include "render/image.h"

#include <string_view>

namespace gs::render {

struct TextPicture {
    Image image;      // transparent where there is no ink; empty for empty text
    int baseline = 0; // pixels from the top to the first line's baseline
};

TextPicture renderText(FontChain& fonts, std::string_view utf8, int pixelSize, Pixel colour);

} // namespace gs::render
