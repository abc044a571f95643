#pragma once
// The progress store: persistent key-value preferences with integer and string values.
// Keys are exact and case-sensitive. Reads never fail: an absent key, or a key holding the
// other type, yields the default. Writes are visible at once and durable by the end of the
// frame that made them (the owner calls flush() once per frame).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gs {

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    int getInt(std::string_view key) const { return getInt(key, 0); }
    virtual void setInt(std::string_view key, int value) = 0;

    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // Makes every write since the last flush durable, in one transaction. Called by the frame
    // loop at the end of each frame; cheap when nothing changed.
    virtual void flush() = 0;

    // Every key with its value, in key order (a recording keeps the store it started from). A
    // store that cannot list its keys gives none.
    using Entry = std::pair<std::string, std::variant<int, std::string>>;
    virtual std::vector<Entry> entries() const { return {}; }
};

} // namespace gs
