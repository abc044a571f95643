#pragma once
// Sets text with a FontChain into an RGBA picture: each line is split into script and font
// runs, each run shaped (script and direction given to the shaper) and drawn in `colour`, and
// the runs are placed side by side on a common baseline. Lines are separated by '\n' and all
// advance by the same line skip.

#include "render/font_chain.h"
#include "render/image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gs::render {

struct TextPicture {
    Image image;      // transparent where there is no ink; empty for empty text
    int baseline = 0; // pixels from the top to the first line's baseline
};

// Where lines narrower than the widest one sit.
enum class TextAlign : std::uint8_t { Centre, Left, Right };

// Lines as renderText sets them, left aligned.
TextPicture renderText(FontChain& fonts, std::string_view utf8, int pixelSize, Pixel colour);
TextPicture renderLines(FontChain& fonts, const std::vector<std::u32string>& lines, int pixelSize,
                        Pixel colour, TextAlign align);

// Size of one line as it would be set, without drawing it.
struct LineMetrics {
    int width = 0, ascent = 0, descent = 0, skip = 0;
};
LineMetrics measureLine(FontChain& fonts, std::u32string_view line, int pixelSize);
// Height of a block of lines with these metrics, as renderLines sets it.
int blockHeight(const std::vector<LineMetrics>& lines);

} // namespace gs::render
