#pragma once
// A progress store that lives in memory only, with the same typed semantics as the real one.
// For tests and throw-away runs; flush() has nothing to do.

#include "platform/prefs.h"
#include "services/prefs_table.h"

namespace gs {

class MemoryPrefs final : public Prefs {
public:
    int getInt(std::string_view key, int defaultValue) const override;
    using Prefs::getInt;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void flush() override {}
    std::vector<Entry> entries() const override { return table_.sorted(); }

private:
    PrefsTable table_;
};

} // namespace gs
