#include "render/text_layout.h"

#include "render/script.h"
#include "render/text_render.h"

#include <algorithm>

namespace gs::render {
namespace {

bool within(char32_t cp, char32_t first, char32_t last) {
    return cp >= first && cp <= last;
}

// Marks written on or beside the letter before them, which a line never separates from it.
bool isDependentMark(char32_t cp) {
    return scriptOf(cp) == Script::Inherited ||
           // Devanagari signs, vowel signs, nukta and virama
           within(cp, 0x0900, 0x0903) || within(cp, 0x093A, 0x093C) || within(cp, 0x093E, 0x094F) ||
           within(cp, 0x0951, 0x0957) || within(cp, 0x0962, 0x0963) ||
           // Tamil vowel signs and virama
           cp == 0x0B82 || within(cp, 0x0BBE, 0x0BCD) || cp == 0x0BD7 ||
           // Thai vowels above, below and after, tone marks
           cp == 0x0E31 || within(cp, 0x0E33, 0x0E3A) || within(cp, 0x0E47, 0x0E4E) ||
           // Hangul medial and final jamo, skin tone modifiers
           within(cp, 0x1160, 0x11FF) || within(cp, 0x1F3FB, 0x1F3FF);
}

bool isDevanagariConsonant(char32_t cp) {
    return within(cp, 0x0915, 0x0939) || within(cp, 0x0958, 0x095F);
}

bool joinsPrevious(char32_t prev, char32_t cp) {
    if (isDependentMark(cp)) return true;
    if (prev == 0x200D) return true;                              // zero-width joiner
    if (prev == 0x094D && isDevanagariConsonant(cp)) return true; // conjunct
    return within(prev, 0x0E40, 0x0E44);                          // Thai leading vowel
}

bool isSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x200B || cp == 0x3000;
}

bool isCjk(char32_t cp) {
    Script s = scriptOf(cp);
    return s == Script::Han || s == Script::Hiragana || s == Script::Katakana ||
           within(cp, 0x3000, 0x303F) || within(cp, 0x30FB, 0x30FC) || within(cp, 0xFF00, 0xFFEF);
}

// Closing punctuation and small kana stay on the line of the character before them; opening
// punctuation stays with the character after it.
bool noBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kList =
        U"、。，．！？：；）」』】〕〉》ー・ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ々"
        U")]}!?,.:;）］｝！？，．：；";
    return kList.find(cp) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kList = U"（「『【〔〈《［｛([{";
    return kList.find(cp) != std::u32string_view::npos;
}

bool breaksBetween(char32_t before, char32_t after) {
    return (isCjk(before) || isCjk(after)) && !noBreakBefore(after) && !noBreakAfter(before);
}

// The pieces a line never breaks inside: text between spaces, cut further between Chinese and
// Japanese characters.
std::vector<TextSpan> unbreakablePieces(std::u32string_view text,
                                        const std::vector<std::size_t>& starts) {
    std::vector<TextSpan> pieces;
    bool open = false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t b = starts[i];
        std::size_t e = i + 1 < starts.size() ? starts[i + 1] : text.size();
        if (isSpace(text[b])) {
            open = false;
            continue;
        }
        if (open && !breaksBetween(text[b - 1], text[b])) {
            pieces.back().end = e;
        } else {
            pieces.push_back({b, e});
            open = true;
        }
    }
    return pieces;
}

std::u32string_view slice(std::u32string_view text, std::size_t begin, std::size_t end) {
    return text.substr(begin, end - begin);
}

// The end of the longest run of whole clusters from `begin` within `piece` that fits, at
// least one cluster.
std::size_t longestFit(std::u32string_view text, const std::vector<std::size_t>& starts,
                       std::size_t begin, std::size_t end, int maxWidth,
                       const MeasureWidth& width) {
    std::vector<std::size_t> bounds;
    for (std::size_t s : starts)
        if (s > begin && s < end) bounds.push_back(s);
    bounds.push_back(end);
    std::size_t lo = 0, hi = bounds.size() - 1; // bounds[lo] is kept even if too wide
    while (lo < hi) {
        std::size_t mid = (lo + hi + 1) / 2;
        if (width(slice(text, begin, bounds[mid])) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return bounds[lo];
}

} // namespace

std::vector<std::size_t> clusterStarts(std::u32string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !joinsPrevious(text[i - 1], text[i])) starts.push_back(i);
    return starts;
}

std::vector<TextSpan> wrapParagraph(std::u32string_view text, int maxWidth,
                                    const MeasureWidth& width) {
    if (maxWidth <= 0 || width(text) <= maxWidth) return {{0, text.size()}};
    std::vector<std::size_t> starts = clusterStarts(text);
    std::vector<TextSpan> pieces = unbreakablePieces(text, starts);
    if (pieces.empty()) return {{0, text.size()}};
    std::vector<TextSpan> lines;
    bool open = false;
    TextSpan line;
    for (const TextSpan& piece : pieces) {
        if (open) {
            if (width(slice(text, line.begin, piece.end)) <= maxWidth) {
                line.end = piece.end;
                continue;
            }
            lines.push_back(line);
        }
        // The piece starts a line, cut between clusters when it is wider than a whole line.
        std::size_t begin = piece.begin;
        for (;;) {
            std::size_t end = width(slice(text, begin, piece.end)) <= maxWidth
                                  ? piece.end
                                  : longestFit(text, starts, begin, piece.end, maxWidth, width);
            if (end == piece.end) {
                line = {begin, end};
                open = true;
                break;
            }
            lines.push_back({begin, end});
            begin = end;
        }
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::u32string> wrapText(std::u32string_view text, int maxWidth,
                                     const MeasureWidth& width) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string_view paragraph = slice(text, start, end);
        for (const TextSpan& span : wrapParagraph(paragraph, maxWidth, width))
            lines.emplace_back(slice(paragraph, span.begin, span.end));
        start = end + 1;
    }
    return lines;
}

FittedText fitText(FontChain& fonts, std::u32string_view text, int largest, int smallest,
                   int maxWidth, int maxHeight) {
    largest = std::max(1, largest);
    smallest = std::clamp(smallest, 1, largest);
    FittedText out;
    for (int size = largest;; --size) {
        auto measure = [&](std::u32string_view line) {
            return measureLine(fonts, line, size).width;
        };
        out.pixelSize = size;
        out.lines = wrapText(text, maxWidth, measure);
        std::vector<LineMetrics> metrics;
        out.width = 0;
        for (const std::u32string& line : out.lines) {
            metrics.push_back(measureLine(fonts, line, size));
            out.width = std::max(out.width, metrics.back().width);
        }
        out.height = blockHeight(metrics);
        if (maxHeight <= 0 || out.height <= maxHeight || size <= smallest) return out;
    }
}

} // namespace gs::render
