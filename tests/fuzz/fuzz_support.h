#pragma once
// What the fuzz targets share: a scratch folder for the files a loader reads (one per process,
// removed at exit) and the input as text.

#include "services/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace gs::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The scratch folder of this fuzzing process.
inline const test::TempDir& scratch() {
    static const test::TempDir dir;
    return dir;
}

// The input split at its first NUL byte (JSON text holds none): the part before and the part
// after, empty when there is no NUL.
inline std::pair<std::string_view, std::string_view> splitAtNul(std::string_view text) {
    std::size_t cut = text.find('\0');
    if (cut == std::string_view::npos) return {text, {}};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

} // namespace gs::fuzz
