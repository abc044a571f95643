#pragma once
// Opening the progress store's SQLite file, checked before anything is written to it.

#include "services/sqlite_handle.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace gs {

class Logger;

// The store file cannot be opened or created (other than being damaged).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long opening or writing the store waits for another process that holds its lock
// (another copy of the game starting or flushing) before giving up on that attempt.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{5000};

// Opens file (creating it if absent) in write-ahead-log mode with full syncs, with the
// table prefs(key, kind, int_value, text_value) present, waiting up to kStoreBusyTimeout for
// another process's lock. A file that is damaged or not a progress store (its "prefs" a view,
// not keyed by "key" alone, or refusing the store's rows) is moved aside unchanged
// (moveAsideCorrupt), an error naming both paths is logged, and a new empty file is started.
// Throws StoreError for any other failure.
sqlite::Db openStoreDatabase(const std::filesystem::path& file, Logger& log,
                             std::chrono::system_clock::time_point now);

} // namespace gs
