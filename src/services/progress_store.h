#pragma once
// Opening the game's progress store in its data folder.

#include "services/sqlite_prefs.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace gs {

inline constexpr std::string_view kProgressStoreFileName = "progress.db";

// Prepares dataDir (prepareDataDir) and opens dataDir/progress.db. Throws DataDirError or
// StoreError with a message naming the path when either cannot be used.
std::unique_ptr<SqlitePrefs> openProgressStore(const std::filesystem::path& dataDir, Logger& log);

} // namespace gs
