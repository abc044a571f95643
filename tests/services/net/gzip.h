#pragma once

#include <string>
#include <string_view>

namespace gs::test {

// data compressed as a gzip stream, for answers sent with "Content-Encoding: gzip".
std::string gzip(std::string_view data);

} // namespace gs::test
