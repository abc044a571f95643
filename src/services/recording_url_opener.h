#pragma once
// A URL opener for tests and headless runs: keeps every address it would have opened.
// Applies the same checks and warnings as the real opener.

#include "platform/url_opener.h"

#include <string>
#include <vector>

namespace gs {

class Logger;

class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(Logger& log) : log_(log) {}

    bool open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    Logger& log_;
    std::vector<std::string> opened_;
};

} // namespace gs
