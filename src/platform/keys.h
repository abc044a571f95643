#pragma once
// Keyboard keys by code. The window maps its keys to these codes; scenarios name them by the
// window's key names ("A", "7", "Space", "Left Ctrl", "Up", "F3"), translated once with
// keyFromName. A key without a code here is not seen by the game.

#include <cstdint>
#include <optional>
#include <string_view>

namespace gs {

enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The window's name of a key ("Left Ctrl"); empty for Key::Count.
std::string_view keyName(Key key);
// The key a window key name stands for, compared exactly; nullopt for names without a code.
std::optional<Key> keyFromName(std::string_view name);

} // namespace gs
