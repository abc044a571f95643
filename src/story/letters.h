#pragma once
// Typing texts letter by letter. A letter is one UTF-8 character, so a translated text never
// shows half a character between two letters.

#include <cstddef>
#include <string_view>

namespace gs::letters {

// The end of the letter that begins at `at` (the text's size when `at` is at or past it).
inline std::size_t next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

} // namespace gs::letters
