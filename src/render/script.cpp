/*
 * Sorts code points into writing systems with a binary search over a table of ranges, then uses
 * that to cut a line into runs. splitByScript looks up code points through scriptOf and lets
 * isWeak decide whether one may end the current run. isoTag and isIgnorable work apart from the
 * table, with their own fixed cases. Nothing here changes shared state, so each result depends on
 * the argument alone.
 */
#include "render/script.h"

namespace gs::render {
namespace {

// Both ends are inclusive, so a single code point has first equal to last. Rows must not overlap,
// or the search in scriptOf could settle on either of them.
struct Range {
    char32_t first, last;
    Script script;
};

// Sorted by first code point; gaps are Other.
constexpr Range kRanges[] = {
    {0x0000, 0x0040, Script::Common},
    {0x0041, 0x005A, Script::Latin},
    {0x005B, 0x0060, Script::Common},
    {0x0061, 0x007A, Script::Latin},
    {0x007B, 0x00BF, Script::Common},
    {0x00C0, 0x00D6, Script::Latin},
    {0x00D7, 0x00D7, Script::Common},
    {0x00D8, 0x00F6, Script::Latin},
    {0x00F7, 0x00F7, Script::Common},
    {0x00F8, 0x02AF, Script::Latin},
    {0x02B0, 0x02FF, Script::Common},
    {0x0300, 0x036F, Script::Inherited},
    {0x0370, 0x03FF, Script::Greek},
    {0x0400, 0x052F, Script::Cyrillic},
    {0x0900, 0x0963, Script::Devanagari},
    {0x0964, 0x0965, Script::Common}, // danda, shared by Indic scripts
    {0x0966, 0x097F, Script::Devanagari},
    {0x0B80, 0x0BFF, Script::Tamil},
    {0x0E00, 0x0E7F, Script::Thai},
    {0x1100, 0x11FF, Script::Hangul},
    {0x1AB0, 0x1AFF, Script::Inherited},
    {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1CD0, 0x1CFF, Script::Inherited}, // Vedic marks
    {0x1DC0, 0x1DFF, Script::Inherited},
    {0x1E00, 0x1EFF, Script::Latin},
    {0x1F00, 0x1FFF, Script::Greek},
    {0x2000, 0x200B, Script::Common},
    {0x200C, 0x200D, Script::Inherited}, // joiners
    {0x200E, 0x2BFF, Script::Common},
    {0x2C60, 0x2C7F, Script::Latin},
    {0x2DE0, 0x2DFF, Script::Cyrillic},
    {0x2E00, 0x2E7F, Script::Common},
    {0x2E80, 0x2FDF, Script::Han},
    {0x3000, 0x3004, Script::Common},
    {0x3005, 0x3005, Script::Han},
    {0x3006, 0x3006, Script::Common},
    {0x3007, 0x3007, Script::Han},
    {0x3008, 0x3020, Script::Common},
    {0x3021, 0x3029, Script::Han},
    {0x302A, 0x302D, Script::Inherited},
    {0x302E, 0x302F, Script::Hangul},
    {0x3030, 0x3037, Script::Common},
    {0x3038, 0x303B, Script::Han},
    {0x303C, 0x303F, Script::Common},
    {0x3041, 0x3096, Script::Hiragana},
    {0x3099, 0x309A, Script::Inherited},
    {0x309B, 0x309C, Script::Common},
    {0x309D, 0x309F, Script::Hiragana},
    {0x30A0, 0x30A0, Script::Common},
    {0x30A1, 0x30FA, Script::Katakana},
    {0x30FB, 0x30FC, Script::Common}, // middle dot, prolonged sound mark
    {0x30FD, 0x30FF, Script::Katakana},
    {0x3131, 0x318E, Script::Hangul},
    {0x3190, 0x31EF, Script::Common},
    {0x31F0, 0x31FF, Script::Katakana},
    {0x3200, 0x33FF, Script::Common},
    {0x3400, 0x4DBF, Script::Han},
    {0x4DC0, 0x4DFF, Script::Common},
    {0x4E00, 0x9FFF, Script::Han},
    {0xA640, 0xA69F, Script::Cyrillic},
    {0xA720, 0xA7FF, Script::Latin},
    {0xA8E0, 0xA8FF, Script::Devanagari},
    {0xA960, 0xA97F, Script::Hangul},
    {0xAC00, 0xD7FF, Script::Hangul},
    {0xF900, 0xFAFF, Script::Han},
    {0xFB00, 0xFB06, Script::Latin},
    {0xFE00, 0xFE0F, Script::Inherited}, // variation selectors
    {0xFE10, 0xFE1F, Script::Common},
    {0xFE20, 0xFE2F, Script::Inherited},
    {0xFE30, 0xFE6F, Script::Common},
    {0xFEFF, 0xFEFF, Script::Common},
    {0xFF01, 0xFF20, Script::Common},
    {0xFF21, 0xFF3A, Script::Latin},
    {0xFF3B, 0xFF40, Script::Common},
    {0xFF41, 0xFF5A, Script::Latin},
    {0xFF5B, 0xFF65, Script::Common},
    {0xFF66, 0xFF6F, Script::Katakana},
    {0xFF70, 0xFF70, Script::Common},
    {0xFF71, 0xFF9D, Script::Katakana},
    {0xFF9E, 0xFF9F, Script::Common},
    {0xFFA0, 0xFFDC, Script::Hangul},
    {0xFFE0, 0xFFFD, Script::Common},
    {0x1F000, 0x1FAFF, Script::Common},
    {0x20000, 0x3134F, Script::Han},
    {0xE0100, 0xE01EF, Script::Inherited},
};

// Other is not weak: a code point outside the table starts a run of its own instead of joining its
// neighbours.
bool isWeak(Script s) {
    return s == Script::Common || s == Script::Inherited;
}

} // namespace

// Searches the half-open row interval [lo, hi), which shrinks on each miss until it is empty.
// U+0416 ends in the row 0x0400 to 0x052F and gives Cyrillic; U+0530 lies between that row and the
// one at 0x0900, so lo meets hi and the result is Other.
Script scriptOf(char32_t cp) {
    std::size_t lo = 0, hi = std::size(kRanges);
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (cp < kRanges[mid].first) {
            hi = mid;
        } else if (cp > kRanges[mid].last) {
            lo = mid + 1;
        } else {
            return kRanges[mid].script;
        }
    }
    return Script::Other;
}

const char* isoTag(Script script) {
    switch (script) {
    case Script::Latin:
        return "Latn";
    case Script::Greek:
        return "Grek";
    case Script::Cyrillic:
        return "Cyrl";
    case Script::Devanagari:
        return "Deva";
    case Script::Tamil:
        return "Taml";
    case Script::Thai:
        return "Thai";
    case Script::Han:
        return "Hani";
    case Script::Hiragana:
        return "Hira";
    case Script::Katakana:
        return "Kana";
    case Script::Hangul:
        return "Hang";
    case Script::Common:
    case Script::Inherited:
    case Script::Other:
        return "Zzzz";
    }
    // Reached only by a value that is not one of the enumerators, since the switch covers them
    // all.
    return "Zzzz";
}

// Independent of the script: U+FE0F and U+0301 are both Inherited, but only the first is
// ignorable, so a font still needs the accent. Tab and newline count as ignorable, the space 0x20
// does not.
bool isIgnorable(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// Takes two passes: the first finds the opening script, the second cuts wherever a strong script
// differs from the current one. "12 abc где" gives Latin [0, 7) and Cyrillic [7, 10): the digits
// join the letters after them, the second space the letters before it.
std::vector<ScriptRun> splitByScript(std::u32string_view text) {
    std::vector<ScriptRun> runs;
    // Without this return the final push would add an empty Common run.
    if (text.empty()) return runs;
    // Leading weak characters take the first strong script after them.
    Script current = Script::Common;
    // If no strong character turns up, current stays Common, even for text made only of combining
    // marks.
    for (char32_t cp : text) {
        Script s = scriptOf(cp);
        if (!isWeak(s)) {
            current = s;
            break;
        }
    }
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        Script s = scriptOf(text[i]);
        if (isWeak(s) || s == current) continue;
        // i ends this run and starts the next, so runs meet without gaps. The first strong
        // character already matches current, so no cut falls at index 0 and no run is empty.
        runs.push_back({current, begin, i});
        current = s;
        begin = i;
    }
    // The last run is still open when the loop ends, and it may be the only one.
    runs.push_back({current, begin, text.size()});
    return runs;
}

} // namespace gs::render
