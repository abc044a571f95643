#pragma once
// UTF-8 to code points and back. Malformed bytes decode as U+FFFD, one per bad byte, so text
// from content never stops the decoder.

#include <string>
#include <string_view>

namespace gs::render {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

} // namespace gs::render
