#pragma once
// Logging: info, warning and error lines handed to every sink of a Logger.
// Each Application owns one Logger; services and behaviours write through it.
// The game's own fixed texts (for example "ERROR: " lines) go through here unchanged so that
// tests and scenarios can assert them exactly.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

// Keeps every line; tests and the scenario runner read it back.
class CaptureSink final : public LogSink {
public:
    void write(const LogLine& line) override;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool containsPrefix(std::string_view prefix) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

// Writes "[level] text" lines to standard error; warnings and errors only unless verbose.
class StderrSink final : public LogSink {
public:
    explicit StderrSink(bool verbose = false) : verbose_(verbose) {}
    void write(const LogLine& line) override;

private:
    bool verbose_;
};

class Logger {
public:
    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const LogSink* sink);

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

private:
    // Writes come from the main loop; the lock only keeps a background service thread
    // (if one ever logs) from tearing lines.
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

} // namespace gs
