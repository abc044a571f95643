/*
 * Passes log lines to a list of sinks; of the two here, one keeps lines for searching and the
 * other prints them. Adding, removing and writing take the same mutex, and it stays locked while
 * the sinks run, so lines arrive one at a time.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace gs {

std::string_view toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void CaptureSink::write(const LogLine& line) {
    lines_.push_back(line);
}

bool CaptureSink::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

bool CaptureSink::containsPrefix(std::string_view prefix) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.starts_with(prefix); });
}

void StderrSink::write(const LogLine& line) {
    if (!verbose_ && line.level == LogLevel::Info) return;
    // %s needs a terminating zero, which a string_view does not promise, so the level name is
    // copied into a string first.
    std::fprintf(stderr, "[%s] %s\n", std::string(toString(line.level)).c_str(), line.text.c_str());
}

void Logger::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Logger::removeSink(const LogSink* sink) {
    std::lock_guard lock(mutex_);
    // Compares addresses, so a sink added twice loses both entries.
    std::erase_if(sinks_, [&](const auto& s) { return s.get() == sink; });
}

void Logger::write(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    LogLine line{level, std::move(text)};
    for (auto& sink : sinks_)
        sink->write(line);
}

} // namespace gs
