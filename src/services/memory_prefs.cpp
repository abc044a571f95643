/*
 * Passes typed reads and writes on to an in-memory table; the changed-or-not answer of its set is
 * ignored, as nothing is written out afterwards.
 */
#include "services/memory_prefs.h"

namespace gs {

int MemoryPrefs::getInt(std::string_view key, int defaultValue) const {
    return table_.getInt(key, defaultValue);
}

void MemoryPrefs::setInt(std::string_view key, int value) {
    table_.set(key, value);
}

std::string MemoryPrefs::getString(std::string_view key) const {
    return table_.getString(key);
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
    table_.set(key, std::string(value));
}

} // namespace gs
