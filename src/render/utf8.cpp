/*
 * Converts between UTF-8 and code points one character at a time. Decoding takes the sequence
 * length from the lead byte, gathers six bits from each continuation byte and then checks the
 * value; encoding picks the length from the code point's size. Both put U+FFFD in place of what
 * they cannot represent, so callers get no error to handle.
 */
#include "render/utf8.h"

namespace gs::render {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char b = byte(i);
        // Counts the continuation bytes to follow; -1 marks bytes that cannot start a sequence,
        // 0x80 to 0xBF and 0xF8 to 0xFF.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0xE2 has two extra bytes, so & 0x0F
        // leaves 2, and 0x82 0xAC then extend it to 0x20AC.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            std::size_t at = i + static_cast<std::size_t>(k);
            if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (byte(at) & 0x3F);
        }
        // Smallest value that needs each length. The overlong pair 0xC0 0x80 decodes to 0, below
        // 0x80, and is rejected.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Steps over the lead byte alone, so a valid character right after a cut-off sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace gs::render
