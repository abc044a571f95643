#pragma once
// What the crash and disk-full tests read and check: the progress lines of gearshift-sim
// --store (app/core/acknowledged_store.h) and the rows of a store file.

#include "services/sqlite_handle.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace gs::test {

using StoreRows = std::map<std::string, nlohmann::json>;

// The writes a run reported, split by whether a flush acknowledged them.
struct ProgressReport {
    StoreRows acknowledged; // latest value of every flushed write
    StoreRows pending;      // reported as being written, not yet flushed
    long lastFlushedFrame = 0;
    long framesNotFlushed = 0;
    bool flushedAfterFailing = false; // a flush succeeded after one had failed

    // Takes one output line; false when it is not a progress line.
    bool read(const std::string& line) {
        static const std::string prefix = "progress frame ";
        if (line.rfind(prefix, 0) != 0) return false;
        std::size_t end = 0;
        const long frame = std::stol(line.substr(prefix.size()), &end);
        const std::string rest = line.substr(prefix.size() + end);
        if (rest.rfind(" writing ", 0) == 0) {
            const nlohmann::json writes = nlohmann::json::parse(rest.substr(9));
            pending.clear();
            for (const auto& [key, value] : writes.items())
                pending[key] = value;
        } else if (rest == " flushed") {
            for (auto& [key, value] : pending)
                acknowledged[key] = value;
            pending.clear();
            lastFlushedFrame = frame;
            if (framesNotFlushed > 0) flushedAfterFailing = true;
        } else if (rest == " not flushed") {
            ++framesNotFlushed;
        } else {
            return false;
        }
        return true;
    }
};

// Every row of the store file, ints as numbers and texts as strings.
inline StoreRows storeRows(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite::Db db(raw);
    sqlite::Stmt select = sqlite::prepare(db.get(), "SELECT key, int_value, text_value FROM prefs");
    StoreRows rows;
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (sqlite3_column_type(select.get(), 2) == SQLITE_TEXT)
            rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
        else
            rows[key] = sqlite3_column_int(select.get(), 1);
    }
    return rows;
}

// "ok" for a sound file, otherwise SQLite's findings.
inline std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite::Db db(raw);
    sqlite::Stmt stmt = sqlite::prepare(db.get(), "PRAGMA integrity_check");
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return sqlite3_errmsg(db.get());
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
}

inline StoreRows merged(StoreRows base, const StoreRows& changes) {
    for (const auto& [key, value] : changes)
        base[key] = value;
    return base;
}

} // namespace gs::test
