#include "services/store_database.h"

#include "platform/log.h"
#include "services/corrupt_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gs {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCreateTable = "CREATE TABLE IF NOT EXISTS prefs("
                                          "key TEXT PRIMARY KEY NOT NULL, "
                                          "kind INTEGER NOT NULL CHECK(kind IN (0, 1)), "
                                          "int_value INTEGER, "
                                          "text_value TEXT) WITHOUT ROWID";

// Why a file cannot serve as the store, when the reason is damage rather than access.
struct Damage {
    std::string reason;
};

// Thrown inside an attempt when the file turns out damaged; caught by openStoreDatabase.
struct DamageFound {
    Damage damage;
};

[[noreturn]] void failed(sqlite3* db, const fs::path& file, std::string_view step) {
    const std::string message = sqlite::lastMessage(db);
    if (sqlite::isDamage(sqlite::lastError(db))) throw DamageFound{{message}};
    throw StoreError("cannot open the progress store " + file.string() + " (" + std::string(step) +
                     "): " + message);
}

// Runs one statement to its end; returns the first column of its first row, if any.
std::optional<std::string> run(sqlite3* db, const fs::path& file, std::string_view sql) {
    sqlite::Stmt stmt = sqlite::prepare(db, sql);
    if (!stmt) failed(db, file, sql);
    std::optional<std::string> first;
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) return first;
        if (rc != SQLITE_ROW) failed(db, file, sql);
        if (!first) {
            const auto* text = sqlite3_column_text(stmt.get(), 0);
            first = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
}

// Why an existing "prefs" cannot hold the store (a view, a table whose rows are not one per
// key, constraints that refuse the store's rows), or nothing when it can or is absent.
std::optional<std::string> foreignPrefs(sqlite3* db, const fs::path& file) {
    const auto type =
        run(db, file, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE");
    if (!type) return std::nullopt;
    if (*type != "table") return "not a progress store: \"prefs\" is a " + *type;
    sqlite::Stmt columns = sqlite::prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')");
    if (!columns) return "not a progress store: " + sqlite::lastMessage(db);
    int keyColumns = 0;
    bool keyIsKey = false;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const auto* name = sqlite3_column_text(columns.get(), 0);
        if (sqlite3_column_int(columns.get(), 1) == 0) continue;
        ++keyColumns;
        keyIsKey = name && std::string_view(reinterpret_cast<const char*>(name)) == "key";
    }
    if (keyColumns != 1 || !keyIsKey)
        return std::string("not a progress store: \"key\" is not the primary key of \"prefs\"");
    sqlite::Stmt probe = sqlite::prepare(db, "SELECT key, kind, int_value, text_value FROM prefs");
    if (!probe) return "not a progress store: " + sqlite::lastMessage(db);
    // A row of each kind, written inside the caller's transaction and rolled back with it:
    // constraints or triggers that refuse the store's rows would make every flush fail.
    sqlite::Stmt write =
        sqlite::prepare(db, "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) "
                            "VALUES (' probe int', 0, 1, NULL), (' probe text', 1, NULL, 'x')");
    const bool written = write && sqlite3_step(write.get()) == SQLITE_DONE;
    const std::string why = written ? std::string() : sqlite::lastMessage(db);
    if (!written) return "not a progress store: it refuses the store's rows (" + why + ")";
    return std::nullopt;
}

// Runs one statement that returns no rows, trying again while another connection holds a
// lock it needs. Changing the journal mode can be refused at once, without the connection's
// busy wait, when another process is opening the same file.
void runWaiting(sqlite3* db, const fs::path& file, std::string_view sql) {
    constexpr int kPauseMs = 10;
    const auto tries = kStoreBusyTimeout.count() / kPauseMs;
    for (std::int64_t n = 0;; ++n) {
        sqlite::Stmt stmt = sqlite::prepare(db, sql);
        if (!stmt) failed(db, file, sql);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE) return;
        if (sqlite::lastError(db) != SQLITE_BUSY || n >= tries) failed(db, file, sql);
        sqlite3_sleep(kPauseMs);
    }
}

sqlite::Db attempt(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::Db db(raw);
    if (rc != SQLITE_OK) {
        if (!db)
            throw StoreError("cannot open the progress store " + file.string() + ": out of memory");
        failed(db.get(), file, "open");
    }
    // Until the file has passed its checks, closing must not copy a log into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A second process creating or writing the store holds its lock for a moment: wait for
    // it rather than fail.
    sqlite3_busy_timeout(db.get(), static_cast<int>(kStoreBusyTimeout.count()));

    const auto verdict = run(db.get(), file, "PRAGMA integrity_check");
    if (verdict != "ok") throw DamageFound{{"integrity check: " + verdict.value_or("no answer")}};

    // Checked under the write lock, so that no other process changes the schema meanwhile,
    // and rolled back, so that a foreign file is moved aside exactly as it was.
    run(db.get(), file, "BEGIN IMMEDIATE");
    if (auto foreign = foreignPrefs(db.get(), file)) throw DamageFound{{*foreign}};
    run(db.get(), file, "ROLLBACK");

    runWaiting(db.get(), file, "PRAGMA journal_mode = WAL");
    run(db.get(), file, "PRAGMA synchronous = FULL");
    run(db.get(), file, "BEGIN IMMEDIATE");
    run(db.get(), file, kCreateTable);
    run(db.get(), file, "COMMIT");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

} // namespace

sqlite::Db openStoreDatabase(const fs::path& file, Logger& log,
                             std::chrono::system_clock::time_point now) {
    try {
        return attempt(file);
    } catch (const DamageFound& found) {
        fs::path aside;
        try {
            aside = moveAsideCorrupt(file, now);
        } catch (const fs::filesystem_error& e) {
            throw StoreError("the progress store " + file.string() + " is damaged (" +
                             found.damage.reason +
                             ") and cannot be moved aside: " + e.code().message());
        }
        log.error("the progress store " + file.string() + " is damaged (" + found.damage.reason +
                  "); moved it to " + aside.string() + " and started an empty store");
    }
    try {
        return attempt(file);
    } catch (const DamageFound& found) {
        throw StoreError("cannot start an empty progress store " + file.string() + ": " +
                         found.damage.reason);
    }
}

} // namespace gs
