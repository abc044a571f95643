/*
 * Keeps typed values in a hash map. Both getters go through find and then check the held type,
 * while set tells its caller whether anything changed.
 */
#include "services/prefs_table.h"

#include <algorithm>

namespace gs {

const PrefsTable::Value* PrefsTable::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsTable::getInt(std::string_view key, int defaultValue) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

std::string PrefsTable::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

std::vector<std::pair<std::string, PrefsTable::Value>> PrefsTable::sorted() const {
    std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
    // The hash map has no useful order, so the copy is sorted; keys are unique, so no ties arise.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool PrefsTable::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Variants of different types are unequal, so the string "1" replaces the integer 1.
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

} // namespace gs
