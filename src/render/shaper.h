#pragma once
// Direct HarfBuzz shaping of one run, for measuring and for checking what the renderer's
// shaper does with a font: which glyphs a run becomes and where they are placed.

#include "render/script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gs::render {

struct ShapedGlyph {
    std::uint32_t glyph;   // glyph index in the font
    std::uint32_t cluster; // index of the first code point it came from
    // Font units (the font's units per em).
    std::int32_t xAdvance, yAdvance, xOffset, yOffset;
};

class Shaper {
public:
    // Null with `error` set when the file cannot be read as a font.
    static std::unique_ptr<Shaper> open(const std::string& fontFile, std::string& error);
    ~Shaper();
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // Shapes `text` left to right as `script`.
    std::vector<ShapedGlyph> shape(std::u32string_view text, Script script) const;
    int unitsPerEm() const;

private:
    Shaper() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gs::render
