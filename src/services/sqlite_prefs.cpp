/*
 * Keeps preferences in memory and carries changes to an SQLite table in batches. open() gets a
 * checked connection, the constructor prepares the statements that flushes reuse, and load() fills
 * table_ before the object is handed out. The setters go through write(), which updates table_ and
 * queues the key in dirty_; flush() commits the current values of the queued keys together. dirty_
 * is emptied only after a successful commit, so a failure at an earlier step leaves the whole
 * queue for the next flush.
 */
#include "services/sqlite_prefs.h"

#include "platform/log.h"
#include "services/store_database.h"

#include <array>
#include <limits>
#include <utility>

namespace gs {
namespace {

// These numbers are stored in the file and must match the CHECK on kind in the table's definition;
// renumbering them would misread existing rows.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
constexpr std::size_t kBatchRows = 16;

sqlite::Stmt prepareOrThrow(sqlite3* db, const std::filesystem::path& file, std::string_view sql) {
    sqlite::Stmt stmt = sqlite::prepare(db, sql);
    if (!stmt)
        throw StoreError("cannot prepare the progress store " + file.string() + ": " +
                         sqlite::lastMessage(db));
    return stmt;
}

// The view points into memory that SQLite owns and dies with the next step of the statement, so
// nothing may hold it past that. A NULL column gives an empty view.
std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Steps a statement that returns no rows and makes it ready for reuse.
bool stepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::filesystem::path& file, Logger& log,
                                               std::chrono::system_clock::time_point now) {
    sqlite::Db db = openStoreDatabase(file, log, now);
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(file, log, std::move(db)));
    prefs->load();
    return prefs;
}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Logger& log, sqlite::Db db)
    : file_(std::move(file)), log_(log), db_(std::move(db)) {
    sqlite3* db3 = db_.get();
    // Opening waited long for another copy of the game; a flush waits briefly, so that a
    // frame is never held up for long and what stays queued is retried with the next flush.
    sqlite3_busy_timeout(db3, static_cast<int>(kFlushBusyTimeout.count()));
    // IMMEDIATE takes the write lock at the start, so another writer makes a flush fail at its
    // begin step and not halfway through its rows.
    begin_ = prepareOrThrow(db3, file_, "BEGIN IMMEDIATE");
    commit_ = prepareOrThrow(db3, file_, "COMMIT");
    rollback_ = prepareOrThrow(db3, file_, "ROLLBACK");
    const std::string insert =
        "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES ";
    insertOne_ = prepareOrThrow(db3, file_, insert + "(?, ?, ?, ?)");
    std::string rows;
    for (std::size_t i = 0; i < kBatchRows; ++i)
        rows += i == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    insertBatch_ = prepareOrThrow(db3, file_, insert + rows);
    // Returning 0 lets the commit go on; another value would turn it into a rollback. The hook
    // holds a raw pointer to this object, so the destructor unregisters it, after the last flush
    // has been counted.
    sqlite3_commit_hook(
        db3,
        [](void* self) {
            ++static_cast<SqlitePrefs*>(self)->commits_;
            return 0;
        },
        this);
}

SqlitePrefs::~SqlitePrefs() {
    flush();
    sqlite3_commit_hook(db_.get(), nullptr, nullptr);
}

// Rows go straight into table_ and not through write(), so loading queues nothing.
void SqlitePrefs::load() {
    sqlite::Stmt select =
        prepareOrThrow(db_.get(), file_, "SELECT key, kind, int_value, text_value FROM prefs");
    std::size_t skipped = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const std::string_view key = columnText(row, 0);
        const int kind = sqlite3_column_int(row, 1);
        // SQLite lets a column hold values of another type, so the stored type is checked as well
        // as kind. An integer of 3000000000 passes this test but exceeds the int maximum of
        // 2147483647, so it is skipped, not truncated.
        if (kind == kKindInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                table_.set(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == kKindText && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
            table_.set(key, std::string(columnText(row, 3)));
            continue;
        }
        ++skipped;
    }
    // The loop also ends on an error; without this check a partly read table would pass for a
    // complete one.
    if (rc != SQLITE_DONE)
        throw StoreError("cannot read the progress store " + file_.string() + ": " +
                         sqlite::lastMessage(db_.get()));
    if (skipped > 0)
        log_.warning("the progress store " + file_.string() + " holds " + std::to_string(skipped) +
                     " unreadable values; they read as absent");
}

int SqlitePrefs::getInt(std::string_view key, int defaultValue) const {
    return table_.getInt(key, defaultValue);
}

std::string SqlitePrefs::getString(std::string_view key) const {
    return table_.getString(key);
}

void SqlitePrefs::setInt(std::string_view key, int value) {
    write(key, value);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// Only the key is queued, so setting a key to 1 and then 2 before a flush writes one row, holding
// 2.
void SqlitePrefs::write(std::string_view key, PrefsTable::Value value) {
    if (table_.set(key, std::move(value)) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePrefs::flush() {
    if (dirty_.empty()) return;
    if (!stepOnce(begin_.get())) return reportFailure("begin");
    if (!writeQueued()) {
        // Reported before the rollback, which would replace the connection's error message.
        reportFailure("write");
        stepOnce(rollback_.get());
        return;
    }
    if (!stepOnce(commit_.get())) {
        reportFailure("commit");
        // A failed commit may leave the transaction open or have ended it already; autocommit is
        // off only while one is open. Left open, it would make the next BEGIN fail.
        if (!sqlite3_get_autocommit(db_.get())) stepOnce(rollback_.get());
        return;
    }
    dirty_.clear();
    if (std::exchange(failing_, false))
        log_.info("the progress store " + file_.string() + " is written again");
}

// Parameters count from 1, four to a row, so row 2 fills 9 to 12. The unused value column is bound
// to null because a reset keeps old bindings. SQLITE_STATIC makes SQLite read the strings in
// place, so key and value must stay unchanged until the statement has been stepped.
void SqlitePrefs::bindRow(sqlite3_stmt* stmt, int row, const std::string& key,
                          const PrefsTable::Value& value) {
    const int at = row * 4;
    sqlite3_bind_text(stmt, at + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, at + 2, kKindInt);
        sqlite3_bind_int(stmt, at + 3, *i);
        sqlite3_bind_null(stmt, at + 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(stmt, at + 2, kKindText);
        sqlite3_bind_null(stmt, at + 3);
        sqlite3_bind_text(stmt, at + 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

bool SqlitePrefs::writeQueued() {
    // Full batches go through the many-row statement and the rest one row at a time, so a
    // frame that changed many keys runs few statements. Every queued key is in the table:
    // keys are never removed.
    std::array<const std::string*, kBatchRows> batch{};
    std::size_t count = 0;
    // With 35 queued keys, this loop writes two batches of 16 and leaves 3 for the single-row
    // loop. The pointers stay valid because dirty_ does not change meanwhile.
    for (const std::string& key : dirty_) {
        batch[count++] = &key;
        if (count < kBatchRows) continue;
        for (std::size_t row = 0; row < count; ++row)
            bindRow(insertBatch_.get(), static_cast<int>(row), *batch[row],
                    *table_.find(*batch[row]));
        if (!stepOnce(insertBatch_.get())) return false;
        count = 0;
    }
    for (std::size_t row = 0; row < count; ++row) {
        bindRow(insertOne_.get(), 0, *batch[row], *table_.find(*batch[row]));
        if (!stepOnce(insertOne_.get())) return false;
    }
    return true;
}

void SqlitePrefs::reportFailure(std::string_view step) {
    // One line when writing starts to fail, not one per frame.
    if (std::exchange(failing_, true)) return;
    log_.error("cannot write the progress store " + file_.string() + " (" + std::string(step) +
               "): " + sqlite::lastMessage(db_.get()) + "; keeping " +
               std::to_string(dirty_.size()) + " changes to retry");
}

} // namespace gs
