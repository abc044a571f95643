/*
 * Translates between Key codes and their names through one table indexed by the code, so the fill
 * order has to match the order of the enum.
 */
#include "platform/keys.h"

#include <array>
#include <string>

namespace gs {
namespace {

// Names in the order of the Key codes.
const std::array<std::string, kKeyCount>& names() {
    // Built once on first use and kept for the life of the program, so the views keyName() hands
    // out stay valid.
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        std::size_t i = 0;
        for (char c = 'A'; c <= 'Z'; ++c)
            t[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            t[i++] = std::string(1, c);
        for (const char* n :
             {"Space", "Return", "Escape", "Tab", "Backspace", "Left Ctrl", "Right Ctrl",
              "Left Shift", "Right Shift", "Left Alt", "Right Alt", "Up", "Down", "Left", "Right"})
            t[i++] = n;
        for (int f = 1; f <= 12; ++f)
            t[i++] = "F" + std::to_string(f);
        return t;
    }();
    return table;
}

} // namespace

std::string_view keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    // A code past the table gives an empty view instead of reading out of bounds.
    return i < kKeyCount ? std::string_view(names()[i]) : std::string_view{};
}

std::optional<Key> keyFromName(std::string_view name) {
    const auto& table = names();
    // The match is exact, including case: "space" does not find "Space".
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (table[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace gs
