#pragma once
// Progress store held in memory, for scenarios and tests: same typed semantics as the file
// store (a key holds an int or a string; reading the other type gives the default).

#include "platform/prefs.h"

#include <map>
#include <string>
#include <variant>

namespace gs {

class MemoryStore final : public Prefs {
public:
    using Prefs::getInt;
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void flush() override {}

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

} // namespace gs
