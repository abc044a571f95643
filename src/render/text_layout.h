#pragma once
// Breaking text into lines that fit a width, and choosing the largest size at which a text fits
// a box. Lines break at spaces (and U+200B, a zero-width break hint), between two Chinese or
// Japanese characters (except before closing punctuation and small kana, or after opening
// punctuation), and after the line's last character that still fits when a piece without such
// a break is wider than the whole line: Thai written without spaces, or a very long German
// word. Such pieces are cut between clusters, never inside a combining sequence, a
// Devanagari conjunct or a Thai syllable's marks (see `clusterStarts`).

#include "render/font_chain.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gs::render {

// A piece of a paragraph, code point indices, end exclusive.
struct TextSpan {
    std::size_t begin = 0, end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Width in pixels of a piece of text as it would be set.
using MeasureWidth = std::function<int(std::u32string_view)>;

// Indices where a cluster begins: every code point but those that belong to the one before it
// (combining marks, joiners and variation selectors, Indic vowel signs and viramas, Thai vowel
// and tone marks, the consonant after a Devanagari virama, anything after a zero-width joiner
// or a Thai leading vowel). Always holds 0 for non-empty text.
std::vector<std::size_t> clusterStarts(std::u32string_view text);

// Lines of one paragraph (no '\n') no wider than `maxWidth`, except a single cluster wider
// than it. A paragraph that fits is one line holding all of it; spaces at a break are left
// out of both lines. `maxWidth` <= 0 means no limit.
std::vector<TextSpan> wrapParagraph(std::u32string_view text, int maxWidth,
                                    const MeasureWidth& width);

// Every paragraph of `text` (separated by '\n') wrapped, as the lines' own text.
std::vector<std::u32string> wrapText(std::u32string_view text, int maxWidth,
                                     const MeasureWidth& width);

struct FittedText {
    int pixelSize = 0;
    std::vector<std::u32string> lines;
    int width = 0, height = 0; // pixels of the set block
};

// `text` wrapped to `maxWidth` at `largest` pixels; when `maxHeight` > 0 and the block is
// taller, the size steps down one pixel at a time to `smallest` until it fits (it stays at
// `smallest` if nothing fits).
FittedText fitText(FontChain& fonts, std::u32string_view text, int largest, int smallest,
                   int maxWidth, int maxHeight);

} // namespace gs::render
