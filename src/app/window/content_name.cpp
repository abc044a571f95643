/*
 * Checks content names part by part, so "a/../b" is refused while "a..b" passes.
 */
#include "app/window/content_name.h"

#include <filesystem>
#include <string>

namespace gs {

bool isSafeContentName(std::string_view name) {
    std::filesystem::path p{std::string(name)};
    if (name.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

} // namespace gs
