#pragma once
// The in-memory copy of the progress store: string keys to typed values. Both store backends
// read from it, so they share one meaning of "absent" and "held as the other type".

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gs {

class PrefsTable {
public:
    using Value = std::variant<int, std::string>;

    // The integer under key; defaultValue when absent or held as a string.
    int getInt(std::string_view key, int defaultValue) const;
    // The string under key; "" when absent or held as an integer.
    std::string getString(std::string_view key) const;

    // Stores value under key, replacing the value and its type. Returns false when the key
    // already held exactly this value, so callers can skip writing it again.
    bool set(std::string_view key, Value value);

    const Value* find(std::string_view key) const;
    // Every key with its value, in key order.
    std::vector<std::pair<std::string, Value>> sorted() const;
    std::size_t size() const { return values_.size(); }

    // Hashes std::string and std::string_view alike, so lookups by view copy nothing.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

private:
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};

} // namespace gs
