#pragma once
// Owning handles for SQLite connections and statements, and the few calls every user needs.

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace gs::sqlite {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// The primary result code of the connection's last failure (SQLITE_CORRUPT, ...).
inline int lastError(sqlite3* db) {
    return sqlite3_extended_errcode(db) & 0xFF;
}
inline std::string lastMessage(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// True for the results that mean the file is damaged or is no database at all.
inline bool isDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A prepared statement, or null with the connection's error set.
inline Stmt prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                       &raw, nullptr);
    return Stmt(raw);
}

} // namespace gs::sqlite
