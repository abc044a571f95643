/*
 * Keeps int and text values in one map that the four accessors share.
 */
#include "app/core/memory_store.h"

namespace gs {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryStore::setInt(std::string_view key, int value) {
    // Assignment replaces the old value whatever its type, so the text under a key is gone after
    // this; operator[] needs a real std::string, unlike find().
    values_[std::string(key)] = value;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

} // namespace gs
