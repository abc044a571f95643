#pragma once
// The progress store on SQLite: one typed row per key. Every row is read into memory when the
// store opens and reads are served from there. Writes change memory at once and are queued;
// flush() writes everything queued in one transaction, synced to disk before it returns, so a
// process killed after a flush has lost nothing and leaves a sound file.

#include "platform/prefs.h"
#include "services/prefs_table.h"
#include "services/sqlite_handle.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

namespace gs {

class Logger;

class SqlitePrefs final : public Prefs {
public:
    // How long a flush waits for another process's write lock before it counts as failed.
    static constexpr std::chrono::milliseconds kFlushBusyTimeout{100};

    // Opens or creates the store file; a damaged file is moved aside and the store starts
    // empty (see openStoreDatabase). Throws StoreError when the file cannot be used at all.
    static std::unique_ptr<SqlitePrefs>
    open(const std::filesystem::path& file, Logger& log,
         std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Flushes what is still queued.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(std::string_view key, int defaultValue) const override;
    using Prefs::getInt;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    // A failed flush is logged, rolled back whole and retried with the next flush; memory
    // keeps the new values meanwhile.
    void flush() override;
    std::vector<Entry> entries() const override { return table_.sorted(); }

    // Transactions committed to the file since it was opened.
    std::uint64_t commitCount() const { return commits_; }
    // Keys written since the last successful flush.
    std::size_t pendingWrites() const { return dirty_.size(); }

private:
    SqlitePrefs(std::filesystem::path file, Logger& log, sqlite::Db db);
    void load();
    void write(std::string_view key, PrefsTable::Value value);
    bool writeQueued();
    static void bindRow(sqlite3_stmt* stmt, int row, const std::string& key,
                        const PrefsTable::Value& value);
    void reportFailure(std::string_view step);

    std::filesystem::path file_;
    Logger& log_;
    sqlite::Db db_;
    sqlite::Stmt begin_, commit_, rollback_, insertOne_, insertBatch_;
    PrefsTable table_;
    std::unordered_set<std::string, PrefsTable::Hash, std::equal_to<>> dirty_;
    std::uint64_t commits_ = 0;
    bool failing_ = false;
};

} // namespace gs
