#pragma once
// Writing systems of the interface languages, and splitting a line into runs of one script.
// Spaces, digits and punctuation (Common) and combining marks (Inherited) join the run around
// them, so a run is what a font and the shaper take in one piece.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gs::render {

enum class Script : std::uint8_t {
    Common,
    Inherited,
    Latin,
    Greek,
    Cyrillic,
    Devanagari,
    Tamil,
    Thai,
    Han,
    Hiragana,
    Katakana,
    Hangul,
    Other,
};

Script scriptOf(char32_t cp);
// ISO 15924 tag the shaper takes ("Latn", "Deva", ...); "Zzzz" (let the shaper guess) for
// Common, Inherited and Other.
const char* isoTag(Script script);
// Code points a font need not contain: controls and default-ignorables (joiners, variation
// selectors), which the shaper hides.
bool isIgnorable(char32_t cp);

struct ScriptRun {
    Script script;
    std::size_t begin, end; // code point indices, end exclusive
};

// Maximal runs of one script covering all of `text`; a line with no letters is one Common run.
std::vector<ScriptRun> splitByScript(std::u32string_view text);

} // namespace gs::render
